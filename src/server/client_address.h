// Who sent a request. Behind a reverse proxy every request comes from the
// proxy's address; the proxy names the client in X-Forwarded-For. Anyone can
// send that header, so it is believed only from the proxy the server was told
// of, and of its list only the last entry, the one the proxy itself added.
#pragma once

#include <string>

constexpr const char* kForwardedFor = "x-forwarded-for";  // as HttpRequest names headers

// peer: the address the connection came from; forwardedFor: the header, ""
// when absent; trustedProxy: "" when no proxy is trusted.
std::string ClientAddress(const std::string& peer, const std::string& forwardedFor,
                          const std::string& trustedProxy);
