// The wall and roof editors: an assembly of ten layers (inside film, up to eight materials,
// outside film) picked from the read-only libraries or typed, its outside surface and the
// overall values that follow every change.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/editors/envelope/ElementEditor.h"
#include "platform/forms/Timer.h"
#include "platform/items/ElementLibraries.h"
#include "platform/runtime/Error.h"

namespace m44::items {
class AssemblyData;
}

namespace m44::editors {

inline constexpr const char* kAssemblyValidationErrors =
    "Validation Error(s). You must correct all data highlighted in red before exiting.";
// Status -3 of a save: the five pieces of the message joined.
inline constexpr const char* kTransferFunctionFailure =
    "Transfer function coefficients could not be generated for this assembly of material "
    "layers. Generally this problem occurs when the overall thermal resistance or thermal "
    "capacitance of the assembly is too small or too large. Therefore, the construction of "
    "this assembly must be revised so its overall thermal resistance and capacitance fall "
    "within a more normal range of values.";

// What the wall and roof editors differ in besides their frame texts.
struct AssemblyKind {
    const char* noun;        // "Wall", "Roof"
    const char* comboName;   // "cboWallAssemblyName"
    const char* comboLabel;  // "Wall Assembly &Name:"
    bool roof;
};

class frmAssembly : public ElementEditor {
  public:
    static constexpr int kRows = 8;  // material rows 0..7, layer positions 2..9

    items::AssemblyData* DataObject() const;
    // The assembly's name and each used layer's description chosen.
    bool CheckBetweenFields() override;
    // The libraries as read at the first activation (thickness in inches).
    const std::vector<items::LibraryAssembly>& LibAssemblies() const { return m_LibAssemblies; }
    const std::vector<items::LibraryMaterial>& LibMaterials() const { return m_LibMaterials; }

    forms::ComboBox *cboAssemblyName = nullptr, *cboOutsideSurfaceColor = nullptr;
    forms::TextBox* txtAbsorptivity = nullptr;
    forms::Label* lblOverallUValue = nullptr;
    forms::Label* OSRpanel = nullptr;  // the top surface row's header
    forms::Timer* Timer1 = nullptr;    // the current row's marker blinks on its ticks
    // The row headers' pop-up menu: Insert and Remove a material layer.
    forms::Menu *mnuLayer = nullptr, *mnuLayerInsert = nullptr, *mnuLayerDelete = nullptr;

    // The marker caption of a row header (an arrow head in the Qt view).
    static constexpr const char* kMarker = "8";
    // The layer grid's current row: -1 the top surface row, 0..7 material rows, 8 bottom.
    int CurrentRow() const { return m_nCurrentRow; }
    void SetCurrentRow(int row);
    // Insert: a cleared layer in use at the current row (unavailable with eight material
    // layers in use, whose outermost would drop out). Remove: the current material layer,
    // refused for the last one in use.
    bool CanInsert() const;
    void InsertCommand();
    void RemoveCommand();

  protected:
    frmAssembly(qzt::AppState& s, const ElementKind& frame, const AssemblyKind& kind);

    bool AcceptObject(std::unique_ptr<items::InputDataObject>& object) override;
    void LoadControls() override;
    int SaveItem() override;
    void SaveFailed(int status) override;
    void StoreName(const std::string& text) override;
    std::string CaptionName() const override;
    void AfterActivation() override;
    bool GiveUpMarksModified() const override { return true; }

  private:
    // Layer row `r` (0 the first below the outside surface) is in the assembly.
    bool LayerUsed(int r) const;
    void DeclareControls();
    void BindFields();
    void BindLayerMenu();
    void BindNameAndSurface();
    void BindSurfaceResistances();
    void BindLayerRows();
    template <class T>
    T& At(const char* name, int index) const {
        auto* c = dynamic_cast<T*>(Find(name, index));
        if (!c) Raise(errSubscript, {}, name);
        return *c;
    }
    void ReadAssemblyLibrary();
    // Clone, change, replace: the edited object is a new one afterwards, so no reference
    // into the previous one may be kept across this call.
    template <class Fn>
    void Scratch(Fn&& change);
    void ChooseAssembly(int index);
    void ChooseMaterial(int row, int index);
    void ShowLayer(int position);
    void ShowLayerRow(int row, bool show);
    // Closes the grid up under the last material row shown; the form keeps its size.
    void ArrangeLayerGrid();
    // A layer's R and weight follow its thickness, conductivity and density; a refused value
    // (`passed` false) derives nothing, and the conductivity, a property of the material,
    // changes only when the R-value itself is typed.
    void ThicknessLeft(int row, bool passed);
    void DensityLeft(int row, bool passed);
    void RValueLeft(int row, bool passed);
    void AbsorptivityLeft();
    void SurfaceLeft(int index, bool passed);
    void RecalcAssemblyTotals();
    void BlinkMarker();
    void KeyDown(int& key, int shift);

    const AssemblyKind& akind_;
    std::vector<items::LibraryAssembly> m_LibAssemblies;
    std::vector<items::LibraryMaterial> m_LibMaterials;
    bool m_bAllowEvents = false;
    int remembered_[kRows] = {};
    int m_nCurrentRow = 0;
    int m_nMarkedRow = -1;
};

class frmWall : public frmAssembly {
  public:
    explicit frmWall(qzt::AppState& s);

  protected:
    void TellOpener(IChildEditorCallbacks& opener, const std::string& name,
                    std::int16_t index) override;
};

class frmRoof : public frmAssembly {
  public:
    explicit frmRoof(qzt::AppState& s);

  protected:
    void TellOpener(IChildEditorCallbacks& opener, const std::string& name,
                    std::int16_t index) override;
};

}  // namespace m44::editors
