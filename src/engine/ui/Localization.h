#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Event.h"

namespace engine::ui {

// Term -> text in the current language, read from <content>/localization/<language>.json:
//   {"terms": {"Coming soon!": "Coming soon!", "txt/claim_now": "Claim now"}}
// A term without a (non-empty) translation reads as the term itself. One per engine, reached
// through UiContext (Localization::current()).
class Localization {
 public:
  static Localization& current();

  // The content folder holding localization/ (the game's content root).
  void setContentRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& contentRoot() const { return root_; }

  // Loads the language's file and switches to it. A missing or malformed file is logged with
  // its name and leaves the current language in place (false). Entries that are not text are
  // logged and skipped; the rest of the file is used.
  bool setLanguage(const std::string& language);
  const std::string& language() const { return language_; }
  // Languages with a file in the content folder, sorted.
  std::vector<std::string> availableLanguages() const;

  // Uses a table given by code (tools, tests) for a language and switches to it.
  void setTerms(const std::string& language, std::map<std::string, std::string, std::less<>> terms);

  std::string translate(std::string_view term) const;
  std::optional<std::string> find(std::string_view term) const;

  // Raised after every language switch, with the new language.
  Event<const std::string&> onLanguageChanged;

 private:
  std::filesystem::path root_;
  std::string language_;
  std::map<std::string, std::string, std::less<>> terms_;
};

}  // namespace engine::ui
