// Reading and storing the player's language.
#include "progress/language_choice.h"

#include <string>

#include "infra/event_manager.h"
#include "platform/base/log.h"
#include "platform/io/settings_store.h"
#include "platform/text/device_languages.h"
#include "platform/text/texts.h"

namespace pim {

const Language& LanguageChoice::OfDevice(std::string_view culture) {
  if (!culture.empty()) {
    if (const Language* named = Language::Matching(culture)) return *named;
  }
  return Language::Match(DeviceLanguages());
}

const Language* LanguageChoice::Stored() {
  const std::string tag = Settings::Store().GetString(kKey, "");
  if (tag.empty()) return nullptr;
  const Language* language = Language::Find(tag);
  if (!language || language->pseudo) {
    Log::Error("Stored \"" + std::string(kKey) + "\" holds " + tag + ", a language the game does not speak; read as the device's");
    return nullptr;
  }
  return language;
}

const Language& LanguageChoice::AtStart(std::string_view culture) {
  const Language* stored = Stored();
  return stored ? *stored : OfDevice(culture);
}

void LanguageChoice::Pick(const Language& language) {
  if (!Settings::Store().SetString(kKey, language.tag)) Log::Error(std::string("The language ") + language.tag + " couldn't be stored");
  Texts::Use(language);
  Log::Info(std::string("Language ") + language.tag);
  EventManager::TriggerEvent(events::kLanguageChange);
}

}  // namespace pim
