/*
 * Builds self-contained HTML pages from a title, a fixed style sheet and a card of ready markup.
 * Text that comes from outside has to pass through HtmlEscaped before it is placed in a card,
 * because HtmlPage escapes the title but inserts the card as it is.
 */
#include "localbackend/html_page.hpp"

namespace bw {

namespace {

// Pasted unescaped into the page's style element, so it must not contain that element's closing
// tag. Markup in a card is styled through these class names, so renaming one here also means
// changing the markup that uses it. `.message` keeps line breaks and scrolls once it is taller
// than 40% of the window; `.account strong` needs min-width 0 to shrink and show an ellipsis.
constexpr const char* STYLE = R"css(
*{box-sizing:border-box}
body{margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;padding:24px 16px;
 background:#eef1f6;color:#1f2430;font:16px/1.5 system-ui,-apple-system,"Segoe UI",Roboto,sans-serif}
.card{width:100%;max-width:400px;background:#fff;border-radius:16px;padding:32px 28px;
 box-shadow:0 10px 30px rgba(20,30,60,.10),0 1px 3px rgba(20,30,60,.08)}
.brand{margin:0 0 20px;font-size:13px;font-weight:600;letter-spacing:.06em;text-transform:uppercase;color:#5b6475}
h1{margin:0 0 8px;font-size:24px;line-height:1.25}
.helper{margin:0 0 24px;color:#5b6475}
.card>:last-child{margin-bottom:0}
label{display:block;margin:0 0 6px;font-size:14px;font-weight:600}
input{display:block;width:100%;margin:0 0 18px;padding:12px 14px;font:inherit;color:inherit;
 border:1px solid #c9cfda;border-radius:10px;background:#fff}
input:focus{outline:none;border-color:#3d63dd;box-shadow:0 0 0 3px rgba(61,99,221,.2)}
.optional{font-weight:400;color:#5b6475}
button{display:block;width:100%;margin:8px 0 0;padding:13px 16px;font:inherit;font-weight:600;
 border:1px solid transparent;border-radius:10px;cursor:pointer}
.primary{background:#3d63dd;color:#fff}
.primary:hover{background:#3153c4}
.secondary{background:#fff;color:#1f2430;border-color:#c9cfda}
.secondary:hover{background:#f4f6fa}
.account{display:flex;justify-content:space-between;gap:12px;margin:0 0 24px;padding:12px 14px;
 border-radius:10px;background:#f4f6fa;font-size:14px}
.account strong{min-width:0;overflow:hidden;text-overflow:ellipsis;white-space:nowrap}
.address{flex-shrink:0;white-space:nowrap;font-family:ui-monospace,Menlo,Consolas,monospace;color:#5b6475}
.message{margin:0 0 24px;padding:14px;max-height:40vh;overflow:auto;border:1px solid #dde2ea;border-radius:10px;
 background:#f8f9fb;font:14px/1.5 ui-monospace,Menlo,Consolas,monospace;white-space:pre-wrap;overflow-wrap:anywhere}
)css";

} // namespace

// Goes over the input once, so the ampersands it writes are not escaped again: a<b becomes a&lt;b.
// Text that is already escaped would be escaped a second time, so call it once per value. Both
// kinds of quote are covered, which lets the result stand inside an attribute quoted either way.
std::string HtmlEscaped(const std::string& text) {
    std::string escaped;
    // Only a lower bound, since each escaped character grows to four or more.
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        // Bytes of multi-byte UTF-8 characters pass through unchanged, matching the charset the
        // page declares.
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string HtmlPage(const std::string& title, const std::string& card) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           HtmlEscaped(title) + "</title>\n<style>" + STYLE +
           "</style></head>\n<body>\n<main class=\"card\">\n" + card + "</main>\n</body></html>\n";
}

} // namespace bw
