// Two custom controls of schedules: TirvelX, the 24 hourly bars of one profile (small as a
// thumbnail or enlarged for editing by drag, arrow keys and typed values), and MavrelX, the
// grid that assigns a profile to each month and day type (blocks chosen by mouse or arrows,
// filled by a number key or the current profile).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/forms/UserControl.h"

namespace m44::forms {

// One day's profile. Values follow the schedule type: 0 fractional (percent, 0 to 100),
// 1 fan/thermostat (1 occupied, 0 unoccupied; a stored -1 is taken as occupied),
// 2 utility-rate time of day (periods 1 to 4).
class TirvelX : public ControlT<TirvelX, UserControl> {
  public:
    explicit TirvelX(std::string name);
    const char* TypeName() const override { return "TirvelX"; }

    static constexpr int kHours = 24;
    // Size of the small form, twips.
    static constexpr int kThumbWidth = 1284, kThumbHeight = 960;
    // Height of the caption band above the bars, twips.
    static constexpr int kCaptionBand = 240;
    // Height of the band under the bars of an enlarged profile: a row of hour numbers and
    // a row with the selected hour's value field and the legend, twips.
    static constexpr int kAxisBand = 360;

    int ScheduleType() const { return type_; }
    // Moves every value to the nearest value the new type allows.
    void ScheduleType(int type);
    long HourValue(int hour) const;
    // Kept within the type's range.
    void HourValue(int hour, long value);
    long MinValue() const;
    long MaxValue() const;
    // The state a fan/thermostat value stands for: "Occupied" or "Unoccupied".
    static const char* FanStateName(long value);
    // How a value is shown: a percentage, a fan/thermostat state ("O" occupied, "U"
    // unoccupied; a negative value counts as occupied) or a time-of-day period.
    std::string ValueText(long value) const;
    // What the shown values mean, for the legend under the hour axis: for time of day
    // each period's number with its name ("1 Peak, 2 Mid-Peak, ...") once names are given.
    std::string Legend() const;
    // The names of the time-of-day periods 1 to 4, as the rates that bill them name them.
    void PeriodNames(const std::array<std::string, 4>& names);
    // The name of a value beside the hour field: a period's name, a fan state, or empty.
    std::string ValueName(long value) const;
    // Where the bars end, twips from the top: the axis band lies below on an enlarged
    // profile.
    int BarsBottom() const;

    bool ThumbnailMode() const { return thumbnailMode_; }
    void ThumbnailMode(bool v);
    // 1 while small, 0 while enlarged.
    int DisplayState() const { return small_ ? 1 : 0; }
    int ThumbnailWidth() const { return kThumbWidth; }
    int ThumbnailHeight() const { return kThumbHeight; }
    // While editing, the enlarged bars take drags, arrow keys and typed values. A value
    // typed and not yet taken by Enter is taken when the profile is left: the focus moving
    // away, a click on another hour, Shrink or EndEditing.
    void BeginEditing();
    void EndEditing();
    bool Editing() const { return editing_; }
    void Enlarge();
    void Shrink();

    // The bar that arrow keys and typed values change, and the text being typed.
    int SelectedHour() const { return selected_; }
    const std::string& Entry() const { return entry_; }
    // The typed value given to the selected hour, which stays selected; false when nothing
    // was typed.
    bool TakeEntry();
    // The hour under x and the value at y (twips within the control), in the type's scale.
    int HourAt(float x) const;
    long ValueAt(float y) const;

    Event<bool> SizeChanged;  // bSmall
    Event<> PlaceRequest;
    Event<> Resizing;
    Event<int, int> Resized;
    Event<> ProfileClicked;
    Event<> ThumbnailClicked;

  protected:
    void AcceptChar(int keyAscii) override;
    void AcceptKeyCode(int keyCode, int shift) override;

  private:
    void MouseDown(int button, float x, float y);
    void MouseMove(int button, float x, float y);
    long Clamp(long v) const;
    long Step() const { return type_ == 0 ? 5 : 1; }
    // Enter's and the arrows' way: the typed value taken, then the next hour selected.
    void CommitEntry();
    // The fan/thermostat state a typed letter names ('O' occupied, 'U' unoccupied), 0 for none.
    static char StateLetter(int keyAscii);

    int type_ = 0;
    std::array<long, kHours> values_{};
    bool thumbnailMode_ = true;
    bool small_ = true;
    bool editing_ = false;
    bool dragging_ = false;
    int selected_ = 0;
    std::string entry_;
    std::array<std::string, 4> periodNames_{};
};

// Profile numbers (1 to 8, 0 none) by day type (rows 0 design day, 1 Monday .. 7 Sunday,
// 8 holiday) and month (columns 1 to 12).
class MavrelX : public ControlT<MavrelX, UserControl> {
  public:
    explicit MavrelX(std::string name);
    const char* TypeName() const override { return "MavrelX"; }

    static constexpr int kDayTypes = 9, kMonths = 12;
    // Layout, twips: a header column of day names and a header row of months.
    static constexpr int kHeadWidth = 1080, kHeadHeight = 300;

    std::int16_t Cell(int dayType, int month) const;
    void Cell(int dayType, int month, std::int16_t profile);
    int CurrentProfile() const { return currentProfile_; }
    // Also fills the selected block with it.
    void CurrentProfile(int profile);
    bool EnergyAnalysisMode() const { return energyMode_; }
    // Off: only the design-day row is shown and used; the other rows keep their profiles
    // and count as filled.
    void EnergyAnalysisMode(bool v);
    bool AllCellsFilled() const;

    // The selected block: anchor and cursor corners (day type, month).
    int AnchorRow() const { return anchorRow_; }
    int AnchorMonth() const { return anchorMonth_; }
    int CursorRow() const { return cursorRow_; }
    int CursorMonth() const { return cursorMonth_; }
    bool Selected(int dayType, int month) const;
    // The cell under (x, y) twips, false outside the cells.
    bool CellAt(float x, float y, int& dayType, int& month) const;
    int RowsShown() const { return energyMode_ ? kDayTypes : 1; }
    float CellWidth() const;
    float CellHeight() const;

    static const char* DayTypeName(int dayType);
    static const char* MonthName(int month);

  protected:
    void AcceptChar(int keyAscii) override;
    void AcceptKeyCode(int keyCode, int shift) override;

  private:
    void FillSelection(int profile);
    void Select(int row, int month, bool extend);

    std::array<std::int16_t, kDayTypes * kMonths> cells_{};
    int currentProfile_ = 0;
    bool energyMode_ = true;
    bool dragging_ = false;
    int anchorRow_ = 0, anchorMonth_ = 1, cursorRow_ = 0, cursorMonth_ = 1;
};

}  // namespace m44::forms
