// The control table of the cooling-tower editor: name, method options and condenser fields
// on the left, one frame per modelling method on the right, buttons and a status bar below.
#include "app/editors/plant/frmClgTowers.h"
#include "controls/unitvalue/csPintora.h"
#include "controls/unitvalue/csValspin.h"

namespace m44::editors {

using namespace forms;
using controls::csPintora;

namespace {
// Builds the cooling-tower form in one pass: name, method options and condenser fields on the
// left, four method frames on the right, then buttons and status bar. These numbers are the one
// rectangle that all four frames share, so no more than one should be visible at a time, and none
// is when the method ends. The order of the code is also the tab order, because each input control
// takes the next tab index as it is made. Option i and frame i stand for the same modelling
// method, so the two arrays must keep the same order.
constexpr int kFrameLeft = 4965, kFrameTop = 300, kFrameWidth = 4800, kFrameHeight = 4200;
}  // namespace

void frmClgTowers::DeclareControls() {
    int tab = 0;
    // Hands out tab indexes in call order: the name box gets 0, the four options 1 to 4, the flow
    // rate 5. Moving a block of code therefore moves its fields in the tab order. Labels and
    // frames are not passed through here.
    auto ordered = [&tab](Control& c) -> Control& {
        c.SetTabIndex(tab++);
        return c;
    };
    Caption("Cooling Tower Properties").ClientSize(9960, 5520).BorderStyle(3);
    Add<Label>("lblName", 120, 150, 1000, 255).Caption("Name:");
    txtName = &Add<TextBox>("txtName", 1200, 120, 3600, 285);
    txtName->MaxLength(35);
    txtName->SetTag("Cooling Tower Name");
    ordered(*txtName);

    auto& methodFrame = Add<Frame>("fraModelingMethod", 120, 540, 4680, 1200);
    methodFrame.Caption("Modeling Method:");
    optMethod = &AddArray<OptionButton>("optMethod");
    const char* methodCaptions[] = {"ECWT Turn Down", "Tower Approach", "Detailed Model",
                                    "River, Sea or Well Water"};
    for (int i = 0; i < 4; ++i) {
        // The first two methods remain for stored towers only: hidden, not offered.
        const int top = i < 2 ? 240 : 240 + (i - 2) * 420;
        // Options 2 and 3 sit at 240 and 660. The two hidden ones lie at 240 beneath option 2, and
        // keep their array index so that a stored method number still finds its button.
        OptionButton& o = optMethod->Add(i, 240, top, 3600, 300).In(methodFrame);
        o.Caption(methodCaptions[i]);
        o.SetTag("Cooling Tower Modeling Method");
        if (i < 2) {
            o.SetVisible(false);
            o.SetEnabled(false);
        }
        ordered(o);
    }

    // Makes a label and its value box as a pair, the box starting 60 past the label: left 120 and
    // caption width 2900 put it at 3080. A null container leaves both on the form itself;
    // otherwise left and top count from the frame. The label is named "lbl" plus the box's name,
    // and the status text is kept as the box's tag.
    auto pintora = [&](const char* name, Control* in, int left, int top, const char* caption,
                       const char* status, int captionWidth) -> csPintora& {
        auto& l = Add<Label>(std::string("lbl") + name, left, top + 30, captionWidth, 255);
        l.Caption(caption);
        if (in) l.In(*in);
        csPintora& p = Add<csPintora>(name, left + captionWidth + 60, top, 1100, 285);
        if (in) p.In(*in);
        p.SetTag(status);
        ordered(p);
        return p;
    };
    uncFlowRate = &pintora("uncFlowRate", nullptr, 120, 1920,
                           "Condenser Water Flow Rate:", "Condenser Water Flow Rate", 2900);
    uncPumpHead = &pintora("uncPumpHead", nullptr, 120, 2340,
                           "Condenser Pump Head:", "Condenser Pump Head", 2900);
    uncPumpMechEff =
        &pintora("uncPumpMechEff", nullptr, 120, 2760,
                 "Condenser Pump Mech. Efficiency:", "Condenser Pump Mech. Efficiency", 2900);
    uncPumpElecEff =
        &pintora("uncPumpElecEff", nullptr, 120, 3180,
                 "Condenser Pump Elec. Efficiency:", "Condenser Pump Elec. Efficiency", 2900);

    fraMethod = &AddArray<Frame>("fraMethod");
    const char* frameCaptions[] = {"ECWT Turn Down", "Tower Approach",
                                   "Detailed Cooling Tower Model", "River or Sea Water"};
    // Hidden from the start, since frames on the same spot would cover one another.
    for (int i = 0; i < 4; ++i) {
        Frame& f = fraMethod->Add(i, kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
        f.Caption(frameCaptions[i]);
        f.SetVisible(false);
    }
    Frame& turnDown = (*fraMethod)[0];
    Add<Label>("lblTurnDown", 120, 330, 1900, 255).Caption("Turn Down Ratio:").In(turnDown);
    cboTurnDown = &Add<ComboBox>("cboTurnDown", 2100, 300, 2500, 315).In(turnDown);
    cboTurnDown->SetTag("Turn Down Ratio");
    // Limits the box to its listed entries; the text is the message for anything else.
    cboTurnDown->EntriesOnly("Choose one of the listed turn down ratios.");
    ordered(*cboTurnDown);
    uncTurndownEcwt = &pintora("uncTurndownEcwt", &turnDown, 120, 720,
                               "Full Load ECWT:", "Full Load Entering Condenser Water Temp.", 1900);
    uncTurndownFanKw = &pintora("uncTurndownFanKw", &turnDown, 120, 1140,
                                "Full Load Fan kW:", "Full Load Fan kW", 1900);

    Frame& approach = (*fraMethod)[1];
    uncTowerApproach = &pintora("uncTowerApproach", &approach, 120, 300,
                                "Approach:", "Cooling Tower Approach", 1900);
    uncApproachFanKW = &pintora("uncApproachFanKW", &approach, 120, 720,
                                "Full Load Fan kW:", "Full Load Fan kW", 1900);

    Frame& detailed = (*fraMethod)[2];
    // Rows in this frame step by 400, not 420, which leaves room for the control frame below: it
    // starts at 1980 and ends at 4020, inside the height of 4200.
    uncDesignWB = &pintora("uncDesignWB", &detailed, 120, 300,
                           "Design Wet Bulb:", "Design Wet Bulb Temp.", 1900);
    uncDesignRange = &pintora("uncDesignRange", &detailed, 120, 700,
                              "Range at Design:", "Range at Design", 1900);
    uncDesignApproach = &pintora("uncDesignApproach", &detailed, 120, 1100,
                                 "Design Approach:", "Design Approach", 1900);
    Add<Label>("lblFanKw", 120, 1530, 1900, 255).Caption("Full Load Fan kW:").In(detailed);
    // This box is of another type than the helper makes, so label, tag and tab index are set by
    // hand. Its left edge, 2080, is where the helper would put it (120 + 1900 + 60), in line with
    // the boxes above.
    undFanKw = &Add<controls::csValspin>("undFanKw", 2080, 1500, 2500, 315).In(detailed);
    undFanKw->SetTag("Full Load Fan Power or Power / Capacity");
    ordered(*undFanKw);
    // Nested in the detailed frame, so it shows and hides with it.
    auto& control = Add<Frame>("fraControl", 120, 1980, 4560, 2040).In(detailed);
    control.Caption("Minimum Setpoint Control");
    Add<Label>("lblTowerControl", 120, 330, 1900, 255).Caption("Type of Control:").In(control);
    cboTowerControl = &Add<ComboBox>("cboTowerControl", 2100, 300, 2300, 315).In(control);
    cboTowerControl->EntriesOnly("Choose one of the listed types of control.");
    ordered(*cboTowerControl);
    // The wider caption of 2600 puts these two boxes at 2780, ending at 3880 within the frame's
    // 4560.
    csFanElecEff = &pintora("csFanElecEff", &control, 120, 780,
                            "Fan Electrical Efficiency:", "Fan Electrical Efficiency", 2600);
    csSpdAirflow = &pintora("csSpdAirflow", &control, 120, 1200,
                            "% Airflow at Low Fan Speed:", "SpdAirflow", 2600);

    Frame& river = (*fraMethod)[3];
    gridCT = &Add<DataGrid>("gridCT", 120, 300, 4560, 3780).In(river);
    // Unbound: the grid has no data source of its own and asks the form for its cells through
    // events. No columns are added here, so they must be set up before it can show anything.
    gridCT->DataMode(dbgUnboundAp);
    gridCT->RecordSelectors(false);
    ordered(*gridCT);

    DeclareButtons(5160, 4680, 1335, 1440, "&Help");
    // Has to follow DeclareButtons, which creates the three buttons; being last, they end the tab
    // order.
    for (Control* c : {cmdOK, cmdCancel, cmdHelp}) ordered(*c);
    // Top 5220 plus height 300 meets the client height of 5520, and the width is the client width,
    // so a change to ClientSize needs these changed too.
    DeclareStatusBar(5220, 9960, 300, {4710, 2500, 2500});
}

}  // namespace m44::editors
