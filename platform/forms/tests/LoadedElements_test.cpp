// A control-array element loaded at run time is a copy of the lowest one: for every kind that
// reacts to its own events (a dial to the mouse, a profile to drags, an assignment grid to a
// dragged block), the copy reacts to the user as the element it was copied from does, and the
// original is left as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/forms/Forms.h"
#include "platform/forms/Orbasc.h"
#include "platform/forms/ScheduleControls.h"
#include "platform/forms/testing/FormTestHost.h"

namespace m44::forms {
namespace {

using testing::FormTestHost;

// What the user does to one element and what it must show afterwards (its own value), for
// the element loaded and for the element it was copied from.
template <class T>
struct Kind {
    std::function<void(T&)> prepare;  // set up as the form would before the user acts
    std::function<void(T&)> act;
    std::function<long(const T&)> shown;
};

template <class T>
void CopyReactsAsTheOriginal(const char* name, const Kind<T>& k) {
    SCOPED_TRACE(name);
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& arr = f.AddArray<T>(name);
    T& first = arr.Add(0, 0, 0, 4212, 3372);
    T& copy = arr.Load(1);
    copy.SetVisible(true);
    f.Show();
    k.prepare(first);
    k.prepare(copy);
    const long before = k.shown(first);
    k.act(copy);
    EXPECT_NE(k.shown(copy), before) << "the loaded element did not react to the user";
    EXPECT_EQ(k.shown(first), before) << "the user's act on the copy reached the original";
    k.act(first);
    EXPECT_EQ(k.shown(first), k.shown(copy)) << "the copy and the original react alike";
}

TEST(LoadedElements, EveryKindThatReactsToItsOwnEventsDoesSoOnALoadedCopy) {
    CopyReactsAsTheOriginal<Orbasc>(
        "dial",
        {[](Orbasc&) {},
         [](Orbasc& o) { o.UserMouseDown(vbLeftButton, 0, 0, static_cast<float>(o.Height()) / 2); },
         [](const Orbasc& o) { return static_cast<long>(o.Value()); }});
    CopyReactsAsTheOriginal<TirvelX>(
        "profile", {[](TirvelX& p) {
                        p.BeginEditing();
                        p.Enlarge();
                        p.Move(0, 0, 2400, TirvelX::kCaptionBand + 1000 + TirvelX::kAxisBand);
                    },
                    [](TirvelX& p) {
                        p.UserMouseDown(vbLeftButton, 0, 250, TirvelX::kCaptionBand);
                        p.UserMouseUp(vbLeftButton, 0, 250, TirvelX::kCaptionBand);
                    },
                    [](const TirvelX& p) { return p.HourValue(2); }});
    CopyReactsAsTheOriginal<MavrelX>(
        "assignments", {[](MavrelX& g) { g.CurrentProfile(3); },
                        [](MavrelX& g) {
                            const float x = MavrelX::kHeadWidth + 2.5f * g.CellWidth();
                            const float y = MavrelX::kHeadHeight + 1.5f * g.CellHeight();
                            g.UserMouseDown(vbLeftButton, 0, x, y);
                            g.UserMouseUp(vbLeftButton, 0, x, y);
                        },
                        [](const MavrelX& g) { return static_cast<long>(g.Cell(1, 3)); }});
}

}  // namespace
}  // namespace m44::forms
