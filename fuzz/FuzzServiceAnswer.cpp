// An outside service's answer, as the game reads it: the first byte picks the reader (remote
// values or an ad server's creative), the rest is the answer's body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/ads/HouseAdNetwork.h"
#include "services/remote_config/HttpRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string error;
  if (data[0] % 2 == 0) {
    const auto values = Runner::Services::HttpRemoteConfig::parseValues(body, error);
    if (!values && error.empty()) __builtin_trap();  // a refusal always says why
  } else {
    const auto creative = Runner::Services::HouseAdNetwork::parseServerCreative(body, error);
    if (!creative && error.empty()) __builtin_trap();
  }
  return 0;
}
