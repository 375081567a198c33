// Reading and storing the player's language.
#include "progress/language_choice.h"

#include <string>

#include "infra/event_manager.h"
#include "platform/base/engine_context.h"
#include "platform/base/log.h"
#include "platform/base/resources.h"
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

namespace {
// A pick waiting for the face of its script; the last pick holds, should an earlier one's face come after it.
struct WaitingPick {
  const Language* language = nullptr;
};
const Language*& Waiting() { return EngineContext::Current().Get<WaitingPick>().language; }
}  // namespace

const Language& LanguageChoice::Latest() { return Waiting() ? *Waiting() : Texts::Current(); }

void LanguageChoice::Pick(const Language& language) {
  if (!Settings::Store().SetString(kKey, language.tag)) Log::Error(std::string("The language ") + language.tag + " couldn't be stored");
  Waiting() = &language;
  const auto use = [&language] {
    if (Waiting() != &language) return;
    Waiting() = nullptr;
    Texts::Use(language);
    Log::Info(std::string("Language ") + language.tag);
    EventManager::TriggerEvent(events::kLanguageChange);
  };
  // A language written in a script of its own switches once the face that draws it is there.
  if (const char* face = ScriptFaceFile(language)) {
    Resources::Fetch(std::string("fonts/") + face, use);
  } else {
    use();
  }
}

}  // namespace pim
