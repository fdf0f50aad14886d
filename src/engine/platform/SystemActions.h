#pragma once
#include <string>
#include <vector>

namespace engine::platform {

// What the game asks of the operating system beyond its window: open an address in the user's
// browser or store, and keep the screen from dimming while it runs.
class SystemActions {
 public:
  virtual ~SystemActions() = default;
  // True when the address was handed to the system.
  virtual bool openUrl(const std::string& url) = 0;
  virtual void setScreenSleepAllowed(bool allowed) = 0;
};

// Through SDL (SDL_OpenURL, the screen saver switch).
class SdlSystemActions : public SystemActions {
 public:
  bool openUrl(const std::string& url) override;
  void setScreenSleepAllowed(bool allowed) override;
};

// For runs without a screen: nothing leaves the game; what would have is logged.
class LoggedSystemActions : public SystemActions {
 public:
  bool openUrl(const std::string& url) override;
  void setScreenSleepAllowed(bool allowed) override;
};

// Keeps what it was asked (tests).
class RecordingSystemActions : public SystemActions {
 public:
  std::vector<std::string> openedUrls;
  bool screenSleepAllowed = true;
  bool openUrl(const std::string& url) override {
    openedUrls.push_back(url);
    return true;
  }
  void setScreenSleepAllowed(bool allowed) override { screenSleepAllowed = allowed; }
};

}  // namespace engine::platform
