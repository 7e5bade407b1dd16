// Fuzz target: the runtime's conversions of outside text and numbers (CInt ... CDate, Val,
// IsNumeric), date arithmetic and Format patterns. Damaged input may raise the runtime's
// error; anything else escaping, or undefined behaviour, is a finding.
#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

namespace {

template <class F>
void Try(F&& f) {
    try {
        f();
    } catch (const m44::RuntimeError&) {
    }
}

}  // namespace

// Layout: 8 bytes of a double (taken as a number and as a date serial), then text that
// is both the text converted and, after its first "|", a Format pattern.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace m44;
    double x = 0;
    if (size >= sizeof x) {
        std::memcpy(&x, data, sizeof x);
        data += sizeof x;
        size -= sizeof x;
    }
    const std::string_view all = fuzz::AsText(data, size);
    const std::size_t bar = all.find('|');
    const std::string_view text = all.substr(0, bar);
    const std::string_view pattern = bar == all.npos ? std::string_view{} : all.substr(bar + 1);

    Try([&] { (void)CInt(x); });
    Try([&] { (void)CLng(x); });
    Try([&] { (void)CByte(x); });
    Try([&] { (void)CSng(x); });
    Try([&] { (void)CDbl(x); });
    Try([&] { (void)Round(x, 2); });
    Try([&] { (void)CStr(x); });
    Try([&] { (void)Str(x); });
    Try([&] { (void)CInt(text); });
    Try([&] { (void)CLng(text); });
    Try([&] { (void)CByte(text); });
    Try([&] { (void)CSng(text); });
    Try([&] { (void)CDbl(text); });
    Try([&] { (void)CBool(text); });
    Try([&] { (void)Val(text); });
    Try([&] { (void)IsNumeric(text); });
    Try([&] { (void)TryParseNumber(text); });
    Try([&] { (void)IsDate(text); });
    Try([&] { (void)CDate(text); });
    Try([&] { (void)Format(x, pattern); });
    Try([&] { (void)Format(Date{x}, pattern); });
    Try([&] { (void)Format(text, pattern); });
    Try([&] {
        const Date d = CDate(x);
        (void)Year(d);
        (void)Weekday(d);
        (void)DateAdd("d", 1, d);
        (void)DateAdd(text, 1, d);
        (void)DateDiff(text, d, Date{0});
    });
    Try([&] { (void)DateAdd("s", x, Date{0}); });
    Try([&] { (void)DateAdd("m", x, Date{0}); });
    return 0;
}
