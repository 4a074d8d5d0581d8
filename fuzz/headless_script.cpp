// The headless script parser: any text is parsed or refused with a short error naming a line,
// and every parsed number is finite and in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "app/HeadlessScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace wl;
    fuzz::QuietLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto commands = ParseHeadlessScript(text, error);
    if (!commands) {
        fuzz::Check(error.rfind("script line ", 0) == 0, "an error names its line");
        fuzz::Check(error.size() <= 400, "an error is of sane length");
        return 0;
    }
    for (const auto& c : *commands) {
        fuzz::Check(std::isfinite(c.seconds) && c.seconds >= 0 && c.seconds <= kMaxScriptSeconds,
                    "durations in range");
        for (float v : {c.x1, c.y1, c.x2, c.y2})
            fuzz::Check(std::isfinite(v) && std::fabs(v) <= kMaxScriptCoordinate, "coordinates in range");
    }
    return 0;
}
