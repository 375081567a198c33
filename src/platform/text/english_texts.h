// The English table's text, compiled in from resources/text/en.txt when the program is built.
#pragma once

#include <string_view>

namespace pim {

std::string_view EnglishTextsSource();

}  // namespace pim
