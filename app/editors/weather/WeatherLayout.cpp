// The weather editor's control table: the tab control, the four frames and their controls.
#include "app/editors/weather/frmWeather.h"

namespace m44::editors {

using namespace forms;

namespace {

// The position is measured from the corner of the container passed as in, not of the form: lblHour
// sits at left 0 inside a panel that itself starts at 4560. The default height of 255 suits one
// line of text.
Label& AddLabel(Form& form, Control& in, const std::string& name, const std::string& text, int left,
                int top, int width, int height = 255) {
    auto& l = form.Add<Label>(name, left, top, width, height);
    l.Caption(text);
    l.In(in);
    return l;
}

// Makes one numeric entry box of fixed size. The tag carries the range and display format that the
// checks read later, so a box needs its tag before it is first focused or validated.
TextBox& Field(Form& form, Control& in, const std::string& name, const std::string& tag, int left,
               int top, int tabIndex) {
    auto& t = form.Add<TextBox>(name, left, top, 900, 285);
    t.Tag(tag).TabIndex(tabIndex).In(in);
    t.Alignment(1);
    return t;
}

}  // namespace

// Creates the controls from the outside in: the tab control, then its frames, then what each frame
// holds, because In() needs a container that exists. It also fills the form's control pointers.
// WireParams copies those pointers into its table, so it has to run after this.
void frmWeather::BuildControls() {
    Caption("Weather Properties").ClientSize(9600, 7260).BorderStyle(3);
    ControlBox(true);
    SSTab1 = &Add<TabbedDialog>("SSTab1", 120, 120, 9360, 6060, 4);
    SSTab1->TabsPerRow(4).TabIndex(0);
    const char* captions[] = {"Design Parameters", "Design Temperatures", "Design Solar",
                              "Simulation"};
    // The page numbers are used elsewhere: LoadTabControls treats 0 as the design page and 3 as
    // the simulation page. Reordering these captions means reordering the builder calls below and
    // those tests too.
    for (int t = 0; t < 4; ++t) SSTab1->TabCaption(t, captions[t]);

    // The pages number their controls from 0 and the form's tab order sorts every control
    // by its number: the buttons come after all of them, or Tab from the Location box (1)
    // went to Cancel (2) ahead of the City box, and Enter there threw the typing away.
    constexpr int kAfterPages = 1000;
    // The highest number a page hands out is 22, on the second daylight saving day box, so 1001 to
    // 1003 stay behind every page control.
    cmdOK = &Add<CommandButton>("cmdOK", 5640, 6360, 1200, 375);
    cmdOK->Caption("OK").TabIndex(kAfterPages + 1);
    cmdOK->Default(true);
    cmdCancel = &Add<CommandButton>("cmdCancel", 6960, 6360, 1200, 375);
    cmdCancel->Caption("Cancel").TabIndex(kAfterPages + 2);
    cmdCancel->Cancel(true);
    cmdHelp = &Add<CommandButton>("cmdHelp", 8280, 6360, 1200, 375);
    cmdHelp->Caption("&Help").TabIndex(kAfterPages + 3);
    StatusBar1 = &Add<StatusBar>("StatusBar1", 0, 6900, 9600, 360);
    StatusBar1->Align(vbAlignBottom);
    StatusBar1->AddPanel("", "", sbrText).Width = 9600;

    // The frame index equals the tab page number: element t is put on page t, and the builders
    // below pick their frame by the same number.
    Frame1 = &AddArray<Frame>("Frame1");
    for (int t = 0; t < 4; ++t) {
        Frame& f = Frame1->Add(t, 120, 420, 9120, 5520);
        f.BorderStyle(0).In(*SSTab1, t);
    }
    BuildDesignTab((*Frame1)[0]);
    BuildTemperatureTab((*Frame1)[1]);
    BuildSolarTab((*Frame1)[2]);
    BuildSimulationTab((*Frame1)[3]);

    // The file dialog of "Change City...", a hidden control of the form.
    CommonDialog1 = &Add<CommonDialog>("CommonDialog1", 0, 0, 0, 0);
}

// Tab numbers follow the order of creation here: 0 to 2 for the three combo boxes, 3 to 9 for the
// left column, 10 to 14 for the right, then the month, option and day controls up to 22. Inserting
// a row shifts all numbers after it without further edits.
void frmWeather::BuildDesignTab(Frame& f) {
    AddLabel(*this, f, "lblRegion", "Re&gion:", 120, 150, 1000);
    cmbRegion = &Add<ComboBox>("cmbRegion", 1200, 120, 2400, 315, vbComboDropDownList);
    cmbRegion->TabIndex(0).In(f);
    AddLabel(*this, f, "lblLocation", "&Location:", 3840, 150, 900);
    cmbLocation = &Add<ComboBox>("cmbLocation", 4800, 120, 2400, 315, vbComboDropDown);
    cmbLocation->TabIndex(1).In(f);
    // The city may be the user's own; its location is one of the region's.
    cmbLocation->EntriesOnly("Choose one of the locations listed for the region.");
    AddLabel(*this, f, "lblCity", "&City:", 120, 570, 1000);
    cmbCity = &Add<ComboBox>("cmbCity", 1200, 540, 2400, 315, vbComboDropDown);
    cmbCity->TabIndex(2).In(f);
    AddLabel(*this, f, "lblDataSource", "Data Source:", 3840, 570, 1140);
    txtDataSource = &Add<TextBox>("txtDataSource", 4980, 570, 4080, 255);
    // Display only, so Tab skips it. Its text is set by LoadDesignControls and by Param_Change
    // when a time zone is typed.
    txtDataSource->Locked(true).BorderStyle(0).TabStop(false);
    txtDataSource->In(f);

    // Site values on the left, design conditions on the right: caption, box, unit label.
    struct Row {
        const char* label;
        const char* caption;
        // Address of the form's own pointer, not of a box. The tables are written before the boxes
        // exist, and place() stores each new box through it.
        TextBox** box;
        const char* name;
        // Lowest and highest value, a slash, then the display format: "-90,90/##0.0" accepts -90
        // to 90. The tags with a single number before the slash belong to the wet bulb boxes and
        // the winter dry bulb, whose check in ParamPasses also takes another box.
        const char* tag;
        // Null means the row has no unit label. When unitIndex is 0 or more, the label becomes
        // that element of the lblDegF array and this name is not used.
        const char* unitName;
        int unitIndex;  // element of a unit-label array, -1 for a plain label
        const char* unitText;
    };
    // Seven rows 390 apart run from 1020 to 3360. An eighth would start at 3750 and reach 4035,
    // running into the design month boxes at 3900, so a new row here means moving the lower
    // controls down.
    const Row left[] = {
        {"lblLatitude", "L&atitude:", &txtDesLatitude, "txtDesLatitude", "-90,90/##0.0",
         "lblDegLat", -1, "deg"},
        {"lblLongitude", "L&ongitude:", &txtDesLongitude, "txtDesLongitude", "-180,180/###0.0",
         "lblDegLong", -1, "deg"},
        {"lblElevation", "Ele&vation:", &txtDesElevation, "txtDesElevation", "-999,15000/####0.0",
         "lblFt", -1, "ft"},
        {"lblTimeZone", "&Time Zone (GMT +/-)", &txtTimeZone, "txtTimeZone", "-13,14/#0.0",
         "lblHours", -1, "hours"},
        {"lblAtmosClear", "&Atmospheric Clearness Number", &txtAtmosClear, "txtAtmosClear",
         ".7,1.3/0.00", nullptr, -1, ""},
        {"lblGrdReflect", "Average &Ground Reflectance", &txtGrdReflect, "txtGrdReflect",
         ".1,1/0.00", nullptr, -1, ""},
        {"lblSoilConductivity", "&Soil Conductivity", &txtSoilConductivity, "txtSoilConductivity",
         ".1,3/#0.000", "lblConductivity", -1, "BTU/hr/ft/F"},
    };
    const Row right[] = {
        {"lblSummerDB", "Summer Design &DB", &txtSummerDB, "txtSummerDB", "50,140/##0.0", "lblDegF",
         0, "° F"},
        {"lblSummerWB", "Summer Coincident &WB", &txtSummerWB, "txtSummerWB", "40/##0.0", "lblDegF",
         1, "° F"},
        {"lblDailyRange", "Summer Daily &Range", &txtDailyRange, "txtDailyRange", "5,50/##0.0",
         "lblDegF", 2, "° F"},
        {"lblWinterDB", "W&inter Design DB", &txtWinterDB, "txtWinterDB", "-55/##0.0", "lblDegF", 3,
         "° F"},
        {"lblWinterWB", "Wi&nter Coincident WB", &txtWinterWB, "txtWinterWB", "-55/##0.0",
         "lblDegF", 4, "° F"},
    };
    // The array is created once, ahead of place(), which only adds elements to it. Each right-hand
    // row needs its own unitIndex.
    auto& degF = AddArray<Label>("lblDegF");
    // Continues after the three combo boxes, which hold 0 to 2. place() captures it by reference,
    // so both columns and the controls below draw from one sequence.
    int tab = 3;
    // Lays out one row from its left edge x: caption at x, box at x + 2460, unit label at x +
    // 3420, which is 60 past the right edge of the 900 wide box. Captions start 30 lower than the
    // box and are 30 shorter, so both end at the same height.
    auto place = [&](const Row& r, int x, int y) {
        AddLabel(*this, f, r.label, r.caption, x, y + 30, 2400);
        *r.box = &Field(*this, f, r.name, r.tag, x + 2460, y, tab++);
        if (!r.unitName) return;
        Label& u = r.unitIndex >= 0 ? degF.Add(r.unitIndex, x + 3420, y + 30, 1200, 255)
                                    : Add<Label>(r.unitName, x + 3420, y + 30, 1200, 255);
        u.Caption(r.unitText);
        u.In(f);
    };
    int y = 1020;
    for (const Row& r : left) {
        place(r, 120, y);
        y += 390;
    }
    y = 1020;
    for (const Row& r : right) {
        place(r, 4560, y);
        y += 390;
    }

    // Months of the design cooling calculation and daylight saving.
    AddLabel(*this, f, "lblDesClgMonths", "Design Clg Calculation &Months", 120, 3930, 2460);
    cmbDesClgMonth = &AddArray<ComboBox>("cmbDesClgMonth");
    cmbDSTMonth = &AddArray<ComboBox>("cmbDSTMonth");
    txtDSTDay = &AddArray<TextBox>("txtDSTDay");
    optDST = &AddArray<OptionButton>("optDST");
    // Element 0 is the first design month and element 1 the last, as cmbDesClgMonth_Click expects.
    // Items go in calendar order because the handlers take the month as list index plus one.
    for (int i = 0; i < 2; ++i) {
        auto& c = cmbDesClgMonth->Add(i, 2580 + i * 1380, 3900, 1020, 315);
        c.Style(vbComboDropDownList).TabIndex(tab++).In(f);
        for (const char* m : kMonthLabels) c.AddItem(m);
    }
    AddLabel(*this, f, "lblTo", "to", 3660, 3930, 240);
    AddLabel(*this, f, "lblDST", "Daylight Savings Ti&me", 120, 4410, 2460);
    // Element 0 must stay "Yes": optDST_Click reads index 0 as daylight saving on.
    for (int i = 0; i < 2; ++i) {
        auto& o = optDST->Add(i, 2580 + i * 900, 4380, 780, 285);
        o.Caption(i == 0 ? "Yes" : "No").TabIndex(tab++).In(f);
    }
    (*optDST)[0].Value(true);
    const char* dstLabels[] = {"DST &Begins", "DST &Ends"};
    // Element 0 is the beginning and 1 the end, for month and day alike. Creating the month and
    // day in the same pass makes Tab go from a month to its own day: 19 and 20, then 21 and 22.
    for (int i = 0; i < 2; ++i) {
        const int x = 120 + i * 4440;
        AddLabel(*this, f, i == 0 ? "lblDSTBegins" : "lblDSTEnds", dstLabels[i], x, 4890, 1140);
        auto& c = cmbDSTMonth->Add(i, x + 1200, 4860, 1020, 315);
        c.Style(vbComboDropDownList).TabIndex(tab++).In(f);
        for (const char* m : kMonthLabels) c.AddItem(m);
        auto& d = txtDSTDay->Add(i, x + 2340, 4860, 540, 285);
        // No range yet, only the format: the upper limit depends on the chosen month, so
        // txtDSTDay_GotFocus writes the full tag each time the box is entered.
        d.Tag("/#0").TabIndex(tab++).In(f);
        d.Alignment(1);
    }
}

void frmWeather::BuildTemperatureTab(Frame& f) {
    AddLabel(*this, f, "lblMonthlyMaxMin", "&Monthly Max/Min", 120, 120, 3000);
    AddLabel(*this, f, "lblDryBulb", "___Dry Bulb___", 840, 360, 1440);
    AddLabel(*this, f, "lblWetBulb", "___Wet Bulb___", 2280, 360, 1440);
    grdDTMaxMin = &Add<DataGrid>("grdDTMaxMin", 120, 600, 3780, 3000);
    grdDTMaxMin->DataMode(dbgUnbound).RecordSelectors(false).TabIndex(0).In(f);
    AddLabel(*this, f, "lblHourlyDetail", "&Hourly Detail View", 4560, 120, 3000);
    pnlHour = &Add<Panel3D>("pnlHour", 4560, 600, 600, 3600);
    pnlHour->In(f);
    lblHour = &AddArray<Label>("lblHour");
    // The labels get no caption here. The last one starts at 285 + 13 * 225 = 3210 and ends at
    // 3450, inside the 3600 high panel.
    for (int i = 0; i < 14; ++i) {
        auto& l = lblHour->Add(i, 0, 285 + i * 225, 600, 240);
        l.Alignment(2).In(*pnlHour);
    }
    grdDesignTemps = &Add<DataGrid>("grdDesignTemps", 5160, 600, 1800, 3600);
    grdDesignTemps->DataMode(dbgUnbound).RecordSelectors(false).TabIndex(1).In(f);
    // Created switched off, so it does not tick until other code enables it.
    tmrHourLbl = &Add<Timer>("tmrHourLbl", 0, 0, 0, 0);
    tmrHourLbl->Interval(55);
    tmrHourLbl->SetEnabled(false);
}

void frmWeather::BuildSolarTab(Frame& f) {
    pnlMonth = &Add<Panel3D>("pnlMonth", 120, 600, 600, 3000);
    pnlMonth->In(f);
    lblMonths = &AddArray<Label>("lblMonths");
    // Twelve labels at a pitch of 225 fill the panel exactly: the last starts at 2760 and ends at
    // 3000. The panel ends at 720, where the multiplier grid begins, so the labels stand beside
    // the grid's rows.
    for (int i = 0; i < 12; ++i) {
        auto& l = lblMonths->Add(i, 0, 285 + i * 225, 600, 240);
        l.Caption(kMonthLabels[i]).Alignment(2).In(*pnlMonth);
    }
    grdMultipliers = &Add<DataGrid>("grdMultipliers", 720, 600, 852, 3000);
    grdMultipliers->DataMode(dbgUnbound).RecordSelectors(false).TabIndex(0).In(f);
    AddLabel(*this, f, "lblDesignSolar", "&Design Day Maximum Solar Heat Gains", 1800, 120, 4200);
    Add<Label>("lblBTUHrFt2", 6120, 120, 1500, 255).Caption("BTU/hr/ft²").In(f);
    grdDesignSolar = &Add<DataGrid>("grdDesignSolar", 1800, 600, 7200, 3300);
    grdDesignSolar->DataMode(dbgUnbound).RecordSelectors(false).TabIndex(1).In(f);
}

void frmWeather::BuildSimulationTab(Frame& f) {
    AddLabel(*this, f, "lblSimWeather", "Simulation &Weather", 120, 150, 1800);
    // The picture box is the disabled one; the text box inside it is only locked. Its 0, 0
    // position is therefore relative to the picture box.
    auto& pic = Add<PictureBox>("picSimCity", 1980, 120, 5400, 285);
    pic.BorderStyle(0).Enabled(false).In(f);
    txtSimCity = &Add<TextBox>("txtSimCity", 0, 0, 5400, 285);
    txtSimCity->Locked(true).BorderStyle(0).In(pic);
    cmdBrowse = &Add<CommandButton>("cmdBrowse", 7560, 90, 1440, 375);
    cmdBrowse->Caption("Change City...").TabIndex(0).In(f);

    AddLabel(*this, f, "lblJan1Day", "&Day of Week for January 1st", 120, 720, 2400);
    cmbJan1Day = &Add<ComboBox>("cmbJan1Day", 2580, 690, 1800, 315, vbComboDropDownList);
    cmbJan1Day->TabIndex(1).In(f);
    // Sunday comes first, at list index 0, in step with the calendar's day headings below.
    for (const char* d :
         {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"})
        cmbJan1Day->AddItem(d);

    AddLabel(*this, f, "lblHolidays", "&Holidays List", 5160, 1200, 2400);
    lstHolidays = &Add<ListBox>("lstHolidays", 5160, 1470, 2400, 3000);
    // Numbered 4 although it is created before the calendar, so Tab reaches the list after the
    // calendar and its buttons.
    lstHolidays->TabIndex(4).In(f);

    lblMonth = &Add<Label>("lblMonth", 120, 1200, 3600, 255);
    lblMonth->Alignment(2).In(f);
    auto& heads = AddArray<Label>("Label2");
    const char* dayHeads[] = {"S", "M", "T", "W", "T", "F", "S"};
    // Seven headings of 514 make 3598, the width of the 3600 wide calendar picture under them. A
    // change to either width has to be matched in the other.
    for (int i = 0; i < 7; ++i) {
        auto& l = heads.Add(i, 120 + i * 514, 1470, 514, 255);
        l.Caption(dayHeads[i]).Alignment(2).In(f);
    }
    picCalendar = &Add<PictureBox>("picCalendar", 120, 1740, 3600, 2100);
    picCalendar->TabIndex(2).In(f);
    cmdPrev = &Add<CommandButton>("cmdPrev", 120, 3960, 1200, 375);
    cmdPrev->Caption("<< &Prev").TabIndex(3).In(f);
    cmdNext = &Add<CommandButton>("cmdNext", 2520, 3960, 1200, 375);
    cmdNext->Caption("&Next >>").TabIndex(3).In(f);
}

}  // namespace m44::editors
