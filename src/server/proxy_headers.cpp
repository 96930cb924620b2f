/*
 * Decides which address and id a request goes by: the proxy's word counts only when the
 * connection's peer is the trusted proxy, compared as text, so both must be written alike.
 */
#include "server/proxy_headers.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <random>

namespace {

bool FromTrustedProxy(const std::string& peer, const std::string& trustedProxy) {
  return !trustedProxy.empty() && peer == trustedProxy;
}

}  // namespace

std::string ClientAddress(const std::string& peer, const std::string& forwardedFor,
                          const std::string& trustedProxy) {
  if (!FromTrustedProxy(peer, trustedProxy)) return peer;
  const size_t comma = forwardedFor.rfind(',');
  // "a, b" gives " b" here and "b" once the spaces are cut; an empty or blank last entry leaves
  // the peer's address.
  std::string last = comma == std::string::npos ? forwardedFor : forwardedFor.substr(comma + 1);
  const size_t first = last.find_first_not_of(' ');
  const size_t end = last.find_last_not_of(' ');
  if (first == std::string::npos) return peer;
  return last.substr(first, end - first + 1);
}

std::string RequestId(const std::string& peer, const std::string& proxysId,
                      const std::string& trustedProxy) {
  constexpr size_t kLongestId = 64;
  const bool fit = !proxysId.empty() && proxysId.size() <= kLongestId &&
                   proxysId.find_first_not_of(
                       "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                       "0123456789-") == std::string::npos;
  if (fit && FromTrustedProxy(peer, trustedProxy)) return proxysId;
  // Network threads share the one generator, which must not be used by two at once.
  static std::mutex mutex;
  static std::mt19937_64 numbers{std::random_device{}()};
  uint64_t number = 0;
  {
    std::lock_guard<std::mutex> lock(mutex);
    number = numbers();
  }
  // Room for 16 digits and the closing zero.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(number));
  return text;
}
