// A pseudo-language made from English for trying layouts before a longer language comes: every text 40 %
// longer, its letters accented (taller capitals too), in brackets that show where it was cut.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/text_table.h"

namespace pim {

std::string PseudoText(std::string_view english);
TextTable PseudoTable(const TextTable& english);

}  // namespace pim
