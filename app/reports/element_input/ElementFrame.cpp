// The element input report frame and the paragraph forms every element report uses.
#include "app/reports/element_input/ElementFrame.h"

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/Popup.h"
#include "app/input/UnitServices.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/InputDataObject.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt::element {

using report::Missing;

void Writer::ItemHeading(const std::string& text) const {
    d.AddParagraph(text, Missing, 8.0, kGreen, 2, Missing, -1, 32, -1);
}

void Writer::BlockHeading(const std::string& text, long last) const {
    d.AddParagraph(text, Missing, 8.0, kBlue, 2, Missing, -1, 0x80000000L, last);
}

void Writer::DataLine(const std::string& label, const std::string& value,
                      report::Opt<std::string> unit) const {
    d.AddDataLine(label, value, unit, -1.0, 1.0, 1.0, Missing, Missing, Missing, Missing, 0.0,
                  Missing, Missing, Missing, 2.0, 4.0, static_cast<double>(0x80000000L), -1.0);
}

void Writer::Notice(const std::string& text) const {
    d.AddParagraph(text, Missing, 8.0, kRed, 2, Missing, -1, 0x80000000L, -1);
}

float Units::Show(float value, int code) const {
    return app::ToDisplayUnits(r.State().input, value, code);
}

std::string Units::Caption(int code) const {
    return r.Lemvor() ? r.Lemvor()->UnitCaption(code) : std::string();
}

bool Units::SI() const { return r.Lemvor() && r.Lemvor()->UnitType() != 0; }

void RunFrame(CIDOReport& r, items::InputDataObject& item, const std::string& dataFile,
              const FrameSpec& spec, const ItemWriter& write) {
    item.SetDataFile(dataFile);
    item.SetDatabase(spec.database ? spec.database : db::OpenDatabase(r.State().paths.g_szIndexDb));
    report::ReportDocument& d = *r.DocumentObject();
    r.BeginInputSection(spec.file, spec.title);
    db::Recordset& rows = *r.Selection();
    const auto count = static_cast<double>(r.SelectionList().size());
    long counter = 0;
    Writer w{d};
    while (!rows.Eof()) {
        ++counter;
        const auto index = static_cast<std::int16_t>(rows.Get("nIndex").AsLong());
        const bool loaded = item.Load(index);
        d.SetFlowMode(1);
        if (loaded) {
            write();
        } else {
            // The object still holds the item before: name the row and say so instead.
            const std::string name = rows.Get("szName").AsText();
            d.AddBlankLines(1);
            d.BeginBlock();
            w.ItemHeading(spec.trimNames ? Trim(name) : name);
            w.Notice("This item could not be loaded.");
            d.SetBlockFlags(report::kBlockKeepWithNext, true);
        }
        rows.MoveNext();
        if (spec.between && !rows.Eof()) spec.between();
        if (count > 0) {
            const double progress = 100.0 / count * static_cast<double>(counter);
            ErrObject ignored;
            ResumeNext(ignored,
                       [&] { r.State().input.Popup().pbBar().Value(static_cast<int>(progress)); });
        }
    }
    if (!rows.Bof() || !rows.Eof()) rows.MoveFirst();
    // Tab stops a builder set for its lines are not the header's.
    d.ClearTabs();
    r.EndSection();
}

}  // namespace m44::qzt::element
