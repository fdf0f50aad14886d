/*
 * Loads the term table for a language from a JSON file and answers text lookups from it. A load
 * checks the name, reads and validates the document and fills a separate table, then hands it to
 * setTerms, the one place where table and language name change. Listeners hear of the switch last.
 * Lookups read the current table and never touch the disk.
 */
#include "engine/ui/Localization.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "engine/json/JsonReader.h"
#include "engine/ui/UiContext.h"

namespace engine::ui {
namespace fs = std::filesystem;

Localization& Localization::current() { return UiContext::current().localization(); }

bool Localization::setLanguage(const std::string& language) {
  // The language names a file: keep it to a plain name so it cannot point elsewhere.
  const bool plain = !language.empty() && std::all_of(language.begin(), language.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
  if (!plain) {
    spdlog::error("localization: \"{}\" is not a language name", language);
    return false;
  }
  const fs::path file = root_ / "localization" / (language + ".json");
  nlohmann::json doc;
  try {
    doc = engine::readJsonFile(file);
  } catch (const engine::InputError& e) {
    spdlog::error("{}", e.what());
    return false;
  }
  auto it = doc.is_object() ? doc.find("terms") : doc.end();
  // The iterator is dereferenced only in the last test, once the document is known to be an object
  // that has the key.
  if (!doc.is_object() || it == doc.end() || !it->is_object()) {
    spdlog::error("{}: field \"terms\": a localization file holds {{\"terms\": {{...}}}}",
                  file.string());
    return false;
  }
  std::map<std::string, std::string, std::less<>> terms;
  for (auto t = it->begin(); t != it->end(); ++t) {
    if (!t.value().is_string()) {
      spdlog::error("{}: field \"terms.{}\": expected text", file.string(), t.key());
      continue;
    }
    terms[t.key()] = t.value().get<std::string>();
  }
  setTerms(language, std::move(terms));
  return true;
}

void Localization::setTerms(const std::string& language,
                            std::map<std::string, std::string, std::less<>> terms) {
  terms_ = std::move(terms);
  language_ = language;
  // Raised after both members are set, so a listener that translates in its handler already gets
  // the new language.
  onLanguageChanged.invoke(language_);
}

std::vector<std::string> Localization::availableLanguages() const {
  std::vector<std::string> out;
  // With the error code a missing folder gives an empty list instead of an exception.
  std::error_code ec;
  const fs::path dir = root_ / "localization";
  if (fs::is_directory(dir, ec))
    for (auto& e : fs::directory_iterator(dir, ec))
      if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<std::string> Localization::find(std::string_view term) const {
  auto it = terms_.find(term);
  // An empty text counts as missing, so translate falls back to the term.
  if (it == terms_.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

std::string Localization::translate(std::string_view term) const {
  auto t = find(term);
  return t ? *t : std::string(term);
}

}  // namespace engine::ui
