/*
 * Returns the peer's address, or the last entry of the forwarded list, stripped of blanks, when
 * the peer is the configured proxy: "a, b " gives "b".
 */
#include "server/client_address.h"

std::string ClientAddress(const std::string& peer, const std::string& forwardedFor,
                          const std::string& trustedProxy) {
  if (trustedProxy.empty() || peer != trustedProxy) return peer;
  const size_t comma = forwardedFor.rfind(',');
  std::string last = comma == std::string::npos ? forwardedFor : forwardedFor.substr(comma + 1);
  const size_t first = last.find_first_not_of(' ');
  const size_t end = last.find_last_not_of(' ');
  // An absent header, or nothing but blanks after the last comma, falls back to the peer.
  if (first == std::string::npos) return peer;
  return last.substr(first, end - first + 1);
}
