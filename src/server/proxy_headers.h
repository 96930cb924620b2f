// What a reverse proxy in front tells the server about a request. Behind it
// every request comes from the proxy's address; the proxy names the client
// in X-Forwarded-For and its own id of the request in X-Request-Id. Anyone
// can send those headers, so they are believed only from the proxy the
// server was told of, and of the address list only the last entry, the one
// the proxy itself added.
#pragma once

#include <string>

// Header names as HttpRequest keeps them.
constexpr const char* kForwardedFor = "x-forwarded-for";
constexpr const char* kRequestIdHeader = "x-request-id";

// peer: the address the connection came from; forwardedFor: the header, ""
// when absent; trustedProxy: "" when no proxy is trusted.
std::string ClientAddress(const std::string& peer, const std::string& forwardedFor,
                          const std::string& trustedProxy);
// The proxy's id when it sent a fit one (1 to 64 of A-Z a-z 0-9 and -),
// else a new one of the server's own: 16 hexadecimal digits.
std::string RequestId(const std::string& peer, const std::string& proxysId,
                      const std::string& trustedProxy);
