// A time service's answer, as the time counter reads it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/utils/TimeExtension.h"
#include "core/utils/TimeServiceClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Runner::Core::Ultis::TimeServiceClient;
  // The view covers the raw bytes without copying them, and no terminating zero follows, so the
  // parser has to respect the given size.
  const auto answer = TimeServiceClient::parseCurrentTime(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (answer.unixSeconds) {
    // Takes every time the parser accepted, however extreme, through conversion and local
    // formatting.
    const auto t = Runner::Core::Ultis::TimeExtension::UnixTimeStampToDateTime(*answer.unixSeconds);
    (void)Runner::Core::Ultis::TimeExtension::formatLocal(t);
  }
  return 0;
}
