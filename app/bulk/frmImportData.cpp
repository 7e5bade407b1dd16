// The import selection dialog: categories, the source's items with check boxes beside the
// current project's items, and the count summary before and after the import.
#include "app/bulk/frmImportData.h"

#include <cmath>

#include "app/bulk/CDataImport.h"
#include "app/core/AppState.h"
#include "app/input/ShowError.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextControls.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Strings.h"

namespace m44::bulk {

using namespace forms;

namespace {
// Icons of the categories in the main window's tree image list.
constexpr int kCategoryIcon[CDataImport::kCategoryCount] = {2,  8,  9,  10, 11, 12,
                                                            13, 14, 15, 16, 17, 18};
// Entries run parallel to kCategoryIcon, so both are read with the same category number. Weather
// takes two rows in the summary: entry 0 labels the first, and ImportMsgBox writes the text of the
// second itself.
const char* const kSummaryNames[CDataImport::kCategoryCount] = {"Design Weather",
                                                                "Schedules",
                                                                "Walls",
                                                                "Roofs",
                                                                "Windows",
                                                                "Doors",
                                                                "External Shading Geometries",
                                                                "Chillers",
                                                                "Cooling Towers",
                                                                "Boilers",
                                                                "Electric Rates",
                                                                "Fuel Rates"};
// The width of a vertical scroll bar, pixels.
constexpr int kScrollBarPixels = 17;

// The Yes/No (or OK) box with the counts per category.
class frmImportMsgBox : public Form {
  public:
    // The buttons only record the answer and unload the box. The caller reads Cancel after the
    // modal Show has returned, so the box object must outlive its own unloading.
    explicit frmImportMsgBox(UiHost& host) : Form(host, "frmImportMsgBox") {
        Caption("Import Data");
        BorderStyle(3);
        ClientSize(4935, 5580);
        StartUpPosition(2);
        txtMessage = &Add<Label>("txtMessage", 720, 120, 4000, 600);
        lvItems = &Add<ListView>("lvItems", 120, 840, 4695, 4000);
        cmdOK = &Add<CommandButton>("cmdOK", 1200, 5000, 1215, 375);
        cmdOK->Caption("&Yes").Default(true);
        cmdCancel = &Add<CommandButton>("cmdCancel", 2520, 5000, 1215, 375);
        cmdCancel->Caption("&No").Cancel(true);
        cmdOK->OnClick.Connect([this] {
            Cancel = false;
            Unload();
        });
        cmdCancel->OnClick.Connect([this] {
            Cancel = true;
            Unload();
        });
    }
    // Starting from true also covers the title bar's close button, for which no handler here
    // changes the value.
    bool Cancel = true;  // closing the box any other way counts as No
    Label* txtMessage;
    ListView* lvItems;
    CommandButton* cmdOK;
    CommandButton* cmdCancel;
};
}  // namespace

// An estimate from the character count alone: the font name is ignored, and an empty text gives 0.
int TextWidthPixels(const std::string& text, const std::string& /*fontName*/, float fontSize,
                    bool bold) {
    // The average character of a proportional font is about half its em height; bold
    // runs a tenth wider. One point is 96/72 pixels on the 96-dpi screen.
    const double em = fontSize * 96.0 / 72.0;
    const double perChar = em * 0.5 * (bold ? 1.1 : 1.0);
    // Rounding up keeps a part of a pixel from being lost. Three characters at 12 points have an
    // em of 16 and take 8 pixels each, 24 in all; in bold they take 8.8 each, 26.4 in all, which
    // becomes 27.
    return static_cast<int>(std::ceil(perChar * static_cast<double>(Len(text))));
}

// Builds the fixed controls and only element 0 of the two list arrays; Run adds one element for
// each further category. Closing is always reported through errStatus_, which Run returns after
// the modal loop, so each handler sets it before it calls Unload.
frmImportData::frmImportData(qzt::AppState& s) : Form(s.host, "frmImportData"), s_(s) {
    Caption("Select Data to Import");
    BorderStyle(3);
    ClientSize(10005, 5925);
    StartUpPosition(2);
    Add<Frame>("Frame1", 120, 60, 9765, 4980);
    Add<Label>("Label1", 240, 240, 2415, 255).Caption("Data Categories");
    Add<Label>("Label2", 2880, 240, 3375, 255).Caption("Select Data to Import From Source Project");
    Add<Label>("Label3", 6480, 240, 3255, 255).Caption("Contents of Current Project");
    lblSource_ = &Add<Label>("lblCategory", 2880, 480, 3375, 255);
    lblProject_ = &Add<Label>("lblCategory2", 6480, 480, 3255, 255);
    lstCategories_ = &Add<ListView>("lstCategories", 240, 780, 2415, 4095);
    lstCategories_->View(lvwList).FullRowSelect(true);
    AddArray<ListBox>("lstSourceItems").Add(0, 2880, 780, 3375, 3555).Style(1);
    AddArray<ListBox>("lstProjItems").Add(0, 6480, 780, 3255, 4095).BackColor(vbButtonFace);
    cmdSelectAll_ = &Add<CommandButton>("cmdSelectAll", 2880, 4440, 1575, 375);
    cmdSelectAll_->Caption("&Select All");
    cmdUnselectAll_ = &Add<CommandButton>("cmdUnselectAll", 4680, 4440, 1575, 375);
    cmdUnselectAll_->Caption("&Unselect All");
    auto& imp = Add<CommandButton>("cmdImport", 5520, 5280, 1335, 375);
    imp.Caption("&Import...").Default(true);
    auto& cancel = Add<CommandButton>("cmdCancel", 7020, 5280, 1335, 375);
    cancel.Caption("Cancel").Cancel(true);
    auto& help = Add<CommandButton>("cmdHelp", 8520, 5280, 1335, 375);
    help.Caption("Help");

    cmdSelectAll_->OnClick.Connect([this] { SelectAllItems(true); });
    cmdUnselectAll_->OnClick.Connect([this] { SelectAllItems(false); });
    imp.OnClick.Connect([this] { ImportClick(); });
    cancel.OnClick.Connect([this] {
        errStatus_ = -2;
        Unload();
    });
    help.OnClick.Connect([this] { qzt::ShowHelp(s_, 10175); });
    // List items count from 1 and categories from 0, so the first item, with index 1, selects
    // category 0.
    lstCategories_->OnItemClick.Connect(
        [this](ListItem& item) { ChooseCategory(item.Index() - 1); });
    OnActivate.Connect([this] { Activate(); });
    // Closing from the title bar counts as a cancel. For other unloads errStatus_ is left alone,
    // because the handler that started them has already set it, as ImportClick does with -1.
    OnQueryUnload.Connect([this](int&, int mode) {
        if (mode == vbFormControlMenu) errStatus_ = -2;
    });
    // Lets Activate fill the lists again the next time the dialog is loaded and shown.
    OnUnload.Connect([this](int&) { activated_ = false; });
}

int frmImportData::AddListItem(ListBox& list, const std::string& text, long itemData,
                               bool hasItemData) {
    // The tag holds the widest need met so far as decimal text; a fresh list has an empty tag,
    // which counts as 0.
    const int soFar = list.Tag().empty() ? 0 : static_cast<int>(ParseNumber(list.Tag()));
    const forms::Font& f = list.Font();
    const int needed =
        TextWidthPixels(text, f.Name, static_cast<float>(f.Size), f.Bold) + kScrollBarPixels;
    // The extent only grows: with 120 in the tag, a text needing 95 leaves it alone and one
    // needing 150 replaces it.
    if (needed > soFar) list.SetTag(std::to_string(needed));
    list.AddItem(text);
    // The new entry is taken to be the last one, which holds only while the list is not sorted.
    const int at = list.ListCount() - 1;
    if (hasItemData) list.SetItemData(at, itemData);
    return at;
}

// Prepares one pair of lists per category, then blocks in the modal Show until a handler unloads
// the dialog. The importer is borrowed, not owned, and must stay alive while the dialog can still
// use it.
long frmImportData::Run(CDataImport& importer) {
    Load();
    auto& src = static_cast<ControlArray<ListBox>&>(*FindArray("lstSourceItems"));
    auto& prj = static_cast<ControlArray<ListBox>&>(*FindArray("lstProjItems"));
    // Starts at 1 because the constructor made element 0. NumCategories is the highest category
    // number, not the count, so the loops over all categories run from 0 up to and including it;
    // it must stay below kCategoryCount for the icon table.
    for (int c = 1; c <= importer.NumCategories(); ++c) {
        src.Load(c);
        prj.Load(c);
    }
    for (int c = 0; c <= importer.NumCategories(); ++c)
        lstCategories_->Add("C" + std::to_string(c), importer.CategoryName(c), kCategoryIcon[c],
                            kCategoryIcon[c]);
    // Must be set before Show, since Activate returns without filling anything while there is no
    // importer.
    importer_ = &importer;
    // Clears the result of an earlier run, so that a dialog closed without an answer reads as
    // cancelled.
    errStatus_ = -2;
    Show(vbModal, s_.mainWindow);
    return errStatus_;
}

// A form can be activated more than once while it is open, for instance when a message box over it
// closes. The flag makes the lists fill on the first activation only; a second pass would append
// every item again.
void frmImportData::Activate() {
    if (activated_ || !importer_) return;
    activated_ = true;
    ErrObject pending;
    const bool ok = Trap(
        [&] {
            auto& src = static_cast<ControlArray<ListBox>&>(*FindArray("lstSourceItems"));
            auto& prj = static_cast<ControlArray<ListBox>&>(*FindArray("lstProjItems"));
            for (int c = 0; c <= importer_->NumCategories(); ++c) {
                CItemList& s = importer_->SourceList(c);
                if (s.Count() > 0) {
                    // Importer items count from 1. Field 0 is the text shown and field 1 the
                    // number kept as item data, which ImportClick later passes to the selection
                    // list.
                    for (long i = 1; i <= s.Count(); ++i)
                        AddListItem(
                            src[c], importer_->GetSourceItemData(c, i, 0),
                            static_cast<long>(ParseNumber(importer_->GetSourceItemData(c, i, 1))));
                } else {
                    // Item data of -1 marks this placeholder. ChooseCategory and ImportClick both
                    // test for it, so a real item must never carry -1.
                    AddListItem(src[c], "No data is available.", -1);
                    src[c].Enabled(false);
                }
                CItemList& p = importer_->ProjectList(c);
                if (p.Count() > 0) {
                    for (long i = 1; i <= p.Count(); ++i)
                        AddListItem(
                            prj[c], importer_->GetProjectItemData(c, i, 0),
                            static_cast<long>(ParseNumber(importer_->GetProjectItemData(c, i, 1))));
                } else {
                    AddListItem(prj[c], "No data is available.", -1);
                }
            }
            lstCategories_->SetSelectedItem(&lstCategories_->Item(1));
            // Called directly with the category number that belongs to item 1, so that one pair of
            // lists is visible and the captions are set from the start.
            ChooseCategory(0);
            return true;
        },
        [&](const ErrObject& e) {
            pending = e;
            return false;
        });
    // The error is shown only after the trapped block has ended. A status of 0 lets the caller of
    // Run tell this failure from a cancel, which is -2.
    if (!ok) {
        app::ShowError(s_.host, pending,
                       "An error occurred while loading project items.  Cannot continue.",
                       vbCritical, "Import Data");
        errStatus_ = 0;
        Unload();
    }
}

// All lists stay filled and only their visibility changes, so ticks made in one category survive a
// switch to another and are all collected by ImportClick.
void frmImportData::ChooseCategory(int category) {
    if (!importer_) return;
    category_ = category;
    auto& src = static_cast<ControlArray<ListBox>&>(*FindArray("lstSourceItems"));
    auto& prj = static_cast<ControlArray<ListBox>&>(*FindArray("lstProjItems"));
    for (int c = 0; c <= importer_->NumCategories(); ++c) {
        src[c].Visible(c == category);
        prj[c].Visible(c == category);
    }
    // Looking at the first entry is enough, because the placeholder is added only to a list that
    // has no other entries.
    const bool any = !(src[category].ListCount() > 0 && src[category].ItemData(0) == -1);
    cmdSelectAll_->Enabled(any);
    cmdUnselectAll_->Enabled(any);
    lblSource_->Caption(importer_->CategoryName(category));
    lblProject_->Caption(importer_->CategoryName(category));
}

// Works on the category in view only; ticks in the other categories stay as they are.
void frmImportData::SelectAllItems(bool select) {
    auto& src = static_cast<ControlArray<ListBox>&>(*FindArray("lstSourceItems"));
    ListBox& l = src[category_];
    for (int i = 0; i < l.ListCount(); ++i) l.SetSelected(i, select);
}

// Gathers the ticks of every category, not just the visible one, into the importer's selection
// lists and then asks for confirmation.
void frmImportData::ImportClick() {
    if (!importer_) return;
    auto& src = static_cast<ControlArray<ListBox>&>(*FindArray("lstSourceItems"));
    bool any = false;
    for (int c = 0; c <= importer_->NumCategories(); ++c) {
        CItemList& sel = importer_->SelectionList(c);
        // Cleared on every click, since the user may answer No, change the ticks and click again;
        // otherwise the items of the earlier attempt would be added twice.
        sel.Clear();
        ListBox& l = src[c];
        for (int i = 0; i < l.ListCount(); ++i)
            if (l.Selected(i) && l.ItemData(i) != -1) {
                sel.Add(l.ItemData(i));
                any = true;
            }
    }
    if (!any) {
        s_.host.MsgBox(
            "You did not select any items to be imported.  "
            "Please select one or more items before continuing.",
            vbExclamation, "Import Data");
        return;
    }
    // On No, or when the box itself fails, the dialog stays open with its ticks intact. Only a Yes
    // sets -1 and closes it.
    if (ImportMsgBox(*importer_, 0)) {
        errStatus_ = -1;
        Unload();
    }
}

// frmImportMsgBox is local to this file, so callers get it as a plain Form, which they own.
std::unique_ptr<Form> NewImportMsgBox(UiHost& host) {
    return std::make_unique<frmImportMsgBox>(host);
}

bool frmImportData::ImportMsgBox(CDataImport& importer, int mode) {
    ErrObject pending;
    frmImportMsgBox box(s_.host);
    const bool ok = Trap(
        [&] {
            box.Load();
            if (mode == 0) {
                box.txtMessage->Caption(
                    "The following items were selected for import.\r\nIs it OK to continue?");
                box.cmdOK->Caption("&Yes");
            } else {
                box.txtMessage->Caption(
                    "Data import was successful.\r\nThe following items were imported:");
                box.cmdCancel->Visible(false);
                box.cmdOK->Caption("OK");
                // Centres the one remaining button: a width of 4935 and a button of 1215 give a
                // left edge of 1860.
                box.cmdOK->Left((box.ScaleWidth() - box.cmdOK->Width()) / 2);
            }
            ListView& lv = *box.lvItems;
            lv.Clear();
            // Report view is what makes the count and name columns, held as sub-items, visible.
            lv.View(lvwReport).HideColumnHeaders(true);
            lv.AddColumn("icon", "", 100);
            lv.AddColumn("count", "", 200, lvwColumnRight);
            lv.AddColumn("name", "", lv.Width() - 1440);
            auto row = [&](int icon, long count, const std::string& name) {
                ListItem& it = lv.Add({}, "", {}, icon);
                it.SetSubItems(1, std::to_string(count));
                it.SetSubItems(2, name);
            };
            for (int c = 0; c <= importer.NumCategories(); ++c) {
                if (c == 0) {
                    CItemList& w = importer.SelectionList(0);
                    // In the weather selection 1 stands for design weather and 2 for simulation
                    // weather. A selection of 1 and 2 gives the counts 1 and 1, of 2 alone 0 and
                    // 1, and an empty one 0 and 0.
                    const bool design = w.Count() > 0 && w.Item(1) == 1;
                    bool sim = false;
                    for (long i = 1; i <= w.Count(); ++i) sim = sim || w.Item(i) == 2;
                    row(kCategoryIcon[0], design ? 1 : 0, kSummaryNames[0]);
                    row(kCategoryIcon[0], sim ? 1 : 0, "Simulation Weather");
                } else {
                    // Before the import the user sees what was ticked; afterwards the importer's
                    // own list of imported items is counted instead.
                    const long n = mode == 1 ? importer.ImportList(c).Count()
                                             : importer.SelectionList(c).Count();
                    row(kCategoryIcon[c], n, kSummaryNames[c]);
                }
            }
            // The box belongs to the dialog while that is loaded. Once it has been unloaded, as
            // after a confirmed import, the main window must own the box.
            box.Show(vbModal, this->IsLoaded() ? this : s_.mainWindow);
            return !box.Cancel;
        },
        [&](const ErrObject& e) {
            pending = e;
            return false;
        });
    // Set only when the block above failed. The box may have been loaded by then, so it is
    // unloaded here after the message.
    if (pending) {
        app::ShowError(s_.host, pending, {}, vbExclamation, "Import Data");
        if (box.IsLoaded()) box.Unload();
    }
    // False stands both for a No and for a failure that has already been reported, so callers need
    // no message of their own.
    return ok;
}

}  // namespace m44::bulk
