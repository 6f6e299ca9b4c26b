#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace bw {

// A line of progress on a terminal, written over in place: nothing for work shorter than DELAY_SEC, then a
// new text at most every INTERVAL_SEC, erased when the work ends so the lines after it start clean. Off,
// it writes nothing (a stream that is no terminal must not collect carriage returns).
class ProgressLine {
public:
    static constexpr double DELAY_SEC = 3.0;
    static constexpr double INTERVAL_SEC = 0.25;

    ProgressLine(std::ostream& out, bool enabled, double startSec)
        : _out(out), _enabled(enabled), _nextSec(startSec + DELAY_SEC) {}
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine() { Clear(); }

    // Whether a new text would be shown at `nowSec`; the caller builds the text only then.
    bool Due(double nowSec) const { return _enabled && nowSec >= _nextSec; }
    void Show(const std::string& text, double nowSec);
    void Clear();

private:
    std::ostream& _out;
    bool _enabled;
    double _nextSec;
    std::size_t _shownWidth = 0;
};

} // namespace bw
