#pragma once

#include <string>

namespace bw {

// `text` with &, <, >, " and ' written as character references.
std::string HtmlEscaped(const std::string& text);

// A whole page for the player's browser: `title` (escaped here) and `card`, markup shown in a centred
// card. The style is inline so the page needs nothing beyond itself.
std::string HtmlPage(const std::string& title, const std::string& card);

} // namespace bw
