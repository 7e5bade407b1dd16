// The report document: one per report run, holding numbered sections that builders write
// at an insertion point (paragraphs, data lines, tables, grids, pictures, breaks, page
// header and footer), stores each as a rich-text file and shows one in the editor window.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/report/GraphData.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Event.h"
#include "platform/win/FileGuard.h"

namespace m44::forms {
class Form;
}

namespace m44::report {

class EditorWindow;

// Block flags of SetBlockFlags.
inline constexpr long kBlockKeepTogether = 0x4000;
inline constexpr long kBlockKeepWithNext = 0x8000;
// ExecCommand codes.
inline constexpr long kCmdPageNumber = 719;
inline constexpr long kCmdPageCount = 752;
// InsertBreak kinds.
inline constexpr long kBreakLine = 0;
inline constexpr long kBreakParagraph = 1;
inline constexpr long kBreakPage = 2;
// Editor units per inch (tab positions of TerSetTab and SetTab): twips.
inline constexpr int kEditorUnitsPerInch = 1440;

class ReportSection {
  public:
    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string v) { fileName_ = std::move(v); }
    const std::string& Folder() const { return folder_; }
    void SetFolder(std::string v) { folder_ = std::move(v); }
    int Index() const { return index_; }  // from 1
    const std::string& Title() const { return title_; }
    const std::string& ProjectName() const { return projectName_; }
    const std::string& PreparedBy() const { return preparedBy_; }
    const std::string& ProgramName() const { return programName_; }
    const std::string& ProgramVersion() const { return programVersion_; }
    bool Ended() const { return ended_; }
    // The file as this document last wrote it (nothing before a write): the one proof that
    // a file under Path() is this section's and may be removed.
    const std::optional<win::FileStamp>& Written() const { return written_; }
    // The folder and file name joined; the name may not leave the folder.
    std::string Path() const;

    const SectionContent& Content() const { return content_; }
    SectionContent& MutableContent() { return content_; }

  private:
    friend class ReportDocument;
    std::string fileName_, folder_, title_, projectName_, preparedBy_, programName_,
        programVersion_;
    int index_ = 0;
    bool ended_ = false;
    std::optional<win::FileStamp> written_;
    SectionContent content_;
};

class ReportDocument {
  public:
    ReportDocument();
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    // ---- events ----
    Signal<> OnBeginDocument;
    Signal<> OnEndDocument;
    // left, top, right, bottom, header, footer (inches), filled by the handler.
    Signal<float&, float&, float&, float&, float&, float&> OnSetMargins;
    Signal<const std::string&> OnAfterLoad;  // the file name of the section shown

    // ---- window and renderer ----
    // Binds the editor window that shows sections; false (and nothing bound) for none.
    bool AttachWindow(EditorWindow* editor, forms::Form* owner);
    EditorWindow* EditorWindowHandle() const { return editor_; }
    // Called by a window that goes away.
    void DetachWindow(EditorWindow* editor) {
        if (editor_ == editor) editor_ = nullptr;
    }
    int EditorUnitsPerInch() const { return kEditorUnitsPerInch; }
    int UnitsPerInch() const { return kEditorUnitsPerInch; }
    // The renderer of pictures in the rich-text files (Qt Charts in the program).
    void SetPictureRenderer(std::shared_ptr<IPictureRenderer> r) { renderer_ = std::move(r); }
    IPictureRenderer* PictureRenderer() const { return renderer_.get(); }

    // ---- sections ----
    void Reset();
    int Count() const { return static_cast<int>(sections_.size()); }
    ReportSection* CurrentSection() const { return current_; }
    ReportSection& Section(int index) const;  // from 1
    void BeginSection(const std::string& fileName, const std::string& folder,
                      const std::string& title, const std::string& projectName,
                      const std::string& preparedBy, const std::string& programName,
                      const std::string& programVersion, long flag, bool& ok);
    // Ends the section and writes its file; a failed write raises the error.
    void EndSection(bool flag = true, long reserved = 0);
    void LoadSection(int index, bool& ok);
    // Writes section `index` to its Folder and FileName; a failed write sets ok False and
    // raises the error.
    void SaveSection(int index, long reserved, bool& ok);
    // Prints the shown section without a dialog; false when printing failed.
    bool PrintSection(long reserved = 0);

    // ---- settings ----
    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    long Orientation() const;  // 2 landscape, 1 portrait
    void SetOrientation(long v);
    bool Redraw() const { return redraw_; }
    void SetRedraw(bool v) { redraw_ = v; }
    bool AutoRepaginate() const { return autoRepaginate_; }
    void SetAutoRepaginate(bool v) { autoRepaginate_ = v; }
    const std::string& FontName() const { return format_.font; }
    void SetFontName(std::string v) { format_.font = std::move(v); }
    double FontSize() const { return format_.size; }
    void SetFontSize(double v);
    long FlowMode() const { return flowMode_; }
    void SetFlowMode(long mode) { flowMode_ = mode; }
    void ResetFormatting(long& value);
    void Repaginate(bool flag = true);

    // ---- at the insertion point ----
    void AddParagraph(const std::string& text, Opt<std::string> fontName = Missing,
                      Opt<double> size = Missing, Opt<long> color = Missing, long kind = 0,
                      Opt<double> sixth = Missing, long alignment = kAlignUnchanged, long flags = 0,
                      long last = -1);
    // Label, value and unit on one line; the value stands at a tab stop (the seventh
    // argument, inches; 4 when left out) so the values of a block line up. The
    // fourteenth argument, when given, colours the line.
    void AddDataLine(const std::string& label, const std::string& value,
                     Opt<std::string> unit = Missing, Opt<double> a4 = Missing,
                     Opt<double> a5 = Missing, Opt<double> a6 = Missing, Opt<double> a7 = Missing,
                     Opt<double> a8 = Missing, Opt<double> a9 = Missing, Opt<double> a10 = Missing,
                     Opt<double> a11 = Missing, Opt<double> a12 = Missing,
                     Opt<double> a13 = Missing, Opt<double> a14 = Missing,
                     Opt<double> a15 = Missing, Opt<double> a16 = Missing,
                     Opt<double> a17 = Missing, Opt<double> a18 = Missing);
    void AddBlankLines(int count);
    void BeginBlock();
    void SetBlockFlags(long flags, bool on = true);
    // kind 1 right stop, else left; position in editor units (twips).
    void SetTab(long kind, double position, bool on = true);
    void ClearTabs();
    void InsertBreak(long kind);
    void ExecCommand(long code, long arg = 1);
    void InsertPicture(const StdPicture& picture, const void* nothing = nullptr, long code = 1,
                       bool flag = true);
    void InsertPicture(const StdPicture& picture, const void* nothing, long code, bool flag,
                       bool& ok);
    std::unique_ptr<ReportGrid> AddGrid(int rows, int columns);
    void EditHeader(bool on, long reserved = -1);
    void EditFooter(bool on, long reserved = -1);
    // What follows is set in `count` columns `spacing` twips apart.
    void SetColumns(int count, double spacingTwips = 180, bool on = true);
    void ColumnBreak();
    // The text width of the current section (inches): 7.5 portrait, 10 landscape.
    void GetPageWidth(double& width) const;
    double PageWidth() const;

    // The tab stops in force (TerSetTab and ClearAllTabs of the editor reach them too).
    std::vector<TabStop>& Tabs() { return tabs_; }
    const std::vector<long>& CommandLog() const { return commandLog_; }
    // Used by tables and grids: a finished table at the insertion point.
    void AppendTable(Table table);
    const CharFormat& CurrentFormat() const { return format_; }

  private:
    ReportSection& Open(const char* what);
    std::vector<Paragraph>* TargetParagraphs();
    void CloseLine();
    Paragraph& NewParagraph(Align align, long kind, Opt<double> sixth, long flags);
    void AppendBlock(BlockContent content);
    // `durable` for a file the user keeps; a section file the viewer shows is made again by
    // the next run, so it is replaced all at once but not flushed to disk.
    void WriteFile(ReportSection& s, const std::string& path, bool durable) const;

    std::vector<std::unique_ptr<ReportSection>> sections_;
    ReportSection* current_ = nullptr;
    EditorWindow* editor_ = nullptr;
    forms::Form* owner_ = nullptr;
    std::shared_ptr<IPictureRenderer> renderer_;
    int zoom_ = 100;
    bool redraw_ = true;
    bool autoRepaginate_ = true;
    long flowMode_ = 0;
    CharFormat format_;
    std::vector<TabStop> tabs_;
    enum class Target { Body, Header, Footer } target_ = Target::Body;
    bool lineOpen_ = false;
    std::size_t blockStart_ = 0;
    int keepGroups_ = 0;
    std::vector<long> commandLog_;
};

}  // namespace m44::report
