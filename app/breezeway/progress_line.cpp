#include "app/breezeway/progress_line.hpp"

namespace bw {

void ProgressLine::Show(const std::string& text, double nowSec) {
    if (!Due(nowSec)) {
        return;
    }
    // Blanks over what is left of a longer text shown before.
    const std::size_t blanks = _shownWidth > text.size() ? _shownWidth - text.size() : 0;
    _out << '\r' << text << std::string(blanks, ' ') << std::flush;
    _shownWidth = text.size();
    _nextSec = nowSec + INTERVAL_SEC;
}

void ProgressLine::Clear() {
    if (_shownWidth > 0) {
        _out << '\r' << std::string(_shownWidth, ' ') << '\r' << std::flush;
        _shownWidth = 0;
    }
}

} // namespace bw
