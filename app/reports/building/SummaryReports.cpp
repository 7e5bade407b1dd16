// The two summaries that set all selected buildings side by side, five to a table: annual
// costs by component, and annual energy costs, consumption and emissions by energy type.
#include <set>

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/UnitServices.h"
#include "app/reports/building/BuildingReportList.h"
#include "app/reports/building/CBldgReports.h"
#include "platform/db/Recordset.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

namespace {

using report::Missing;
constexpr const char* kCostFormat = "###,###,###,##0";
constexpr const char* kPerAreaFormat = "#####0.000";
constexpr const char* kPercentFormat = "##0.0";
constexpr const char* kAreaFormat = "######0.0";

const char* const kEnergyShort[7] = {"Electric",  "Natural Gas",  "Fuel Oil", "Propane",
                                     "Remote HW", "Remote Steam", "Remote CW"};

}  // namespace

// One table of a summary: a label column and one value column per building of its group.
class CBldgReports::SummaryTable {
  public:
    using Text = std::function<std::string(int building)>;  // building: 0-based list position
    SummaryTable(CBldgReports& r, report::ReportDocument& d, int offset, int size)
        : r_(r), offset_(offset), size_(size) {
        t_.SetDocument(d);
    }
    void Header(const Text& text) {
        Row(true, true);
        for (int k = 1; k <= size_ + 1; ++k) Cell(k).SetBoxed(0);
        Cell(1).SetAlignment(1024);
        Cell(1).SetText("Component");
        Values(text);
    }
    void Label(const std::string& text) {
        Row(false, true);
        Cell(1).SetBoxed(0);
        Cell(1).SetAlignment(1024);
        Cell(1).SetText(text);
    }
    void Data(const std::string& label, const Text& value) {
        Row(false, false);
        Cell(1).SetBoxed(1);
        Cell(1).SetAlignment(1024);
        Cell(1).SetBold(false);
        Cell(1).SetText(label);
        for (int j = 1; j <= size_; ++j) Cell(j + 1).SetBoxed(1);
        Values(value);
    }
    void Sum(const std::string& label, const Text& value) {
        Row(true, true);
        Cell(1).SetBoxed(1);
        Cell(1).SetAlignment(2);
        Cell(1).SetBold(true);
        Cell(1).SetText(label);
        Values(value);
    }
    void Separator() { Row(true, true); }
    void Write(report::ReportDocument& d) {
        t_.FinishTable(false);
        bool ok = false;
        t_.WriteTo(d, ok);
    }

  private:
    void Row(bool shaded, bool bold) {
        r_.pInsertBldgDataRow(first_, size_, t_, -1, -1, -1, -1, shaded, bold);
    }
    report::ReportTableCell& Cell(int k) { return t_.Cell(static_cast<int>(first_) + k); }
    void Values(const Text& text) {
        for (int j = 1; j <= size_; ++j) Cell(j + 1).SetText(text(offset_ + j - 1));
    }

    CBldgReports& r_;
    report::ReportTable t_;
    long first_ = 0;
    int offset_, size_;
};

bool CBldgReports::LoadSelectedBuildings(std::vector<std::unique_ptr<items::BuildingObject>>& list,
                                         std::vector<int>& groups) {
    m_obData->MoveLast();
    m_obData->MoveFirst();
    const long n = m_obData->RecordCount();
    // Groups of five in list order, the last holding the rest.
    groups.clear();
    for (long k = 0; k < n; k += 5) groups.push_back(static_cast<int>(std::min<long>(5, n - k)));
    auto db = Building().Database();
    list.clear();
    for (m_obData->MoveFirst(); !m_obData->Eof(); m_obData->MoveNext()) {
        auto b = std::make_unique<items::BuildingObject>();
        b->SetDatabase(db);
        b->SetWorkFolder(s_.paths.g_szBuildingFolder);
        b->SetFilePrefix(s_.paths.g_szBuildingFilePrefix);
        const auto index = static_cast<std::int16_t>(m_obData->Get("nIndex").AsLong());
        if (!b->Load(items::bpAll, index)) {
            // Said as the dispatcher says it, once for the run.
            FailRun([&] { SayLoadFailure(index); });
            list.clear();
            return false;
        }
        list.push_back(std::move(b));
    }
    return true;
}

void CBldgReports::SummaryFrame(int tableNo, const std::string& title,
                                const std::vector<int>& groups,
                                const std::function<void(SummaryTable&)>& rows,
                                const std::string& note) {
    auto& d = *m_obDoc;
    int offset = 0;
    const auto count = groups.size();
    for (std::size_t g = 1; g <= count; ++g) {
        d.BeginBlock();
        const std::string heading = "Table " + std::to_string(tableNo) + ". " +
                                    (count > 1 ? std::to_string(g) : std::string()) + " " + title;
        d.AddParagraph(heading, Missing, 8.0, 0xFF0000L, 2, Missing, -1, 0x80000000L, 0);
        SummaryTable t(*this, d, offset, groups[g - 1]);
        rows(t);
        t.Write(d);
        if (!note.empty())
            d.AddParagraph(note, Missing, 8.0, Missing, 0, Missing, -1, 0x80000000L, -1);
        d.SetBlockFlags(0x8000, true);
        if (g != count) d.AddBlankLines(1);
        offset += groups[g - 1];
    }
}

void CBldgReports::pAnnualCostSummary() {
    Guarded("pAnnualCostSummary", [&] {
        std::vector<std::unique_ptr<items::BuildingObject>> list;
        std::vector<int> groups;
        if (!LoadSelectedBuildings(list, groups)) return;
        const std::size_t n = list.size();
        auto res = [&](int b) -> const items::BuildingResults& {
            return std::as_const(*list[static_cast<std::size_t>(b)]).Results();
        };
        auto name = [&](int b) {
            return Trim(list[static_cast<std::size_t>(b)]->General().Name());
        };
        auto currency = [&](int b) { return Trim(res(b).CurrencySymbol()); };
        const std::string area = AreaCaption();
        std::vector<Currency> hvac(n), other(n), total(n);
        auto cost = [&](int b, int r) {
            return res(b).AnnualComponentCost(kCostComponentIndex[r]);
        };
        // The rows of every kind: nine components with their sub-totals and the total.
        auto componentRows = [&](SummaryTable& t,
                                 const std::function<Currency(int b, int row)>& value,
                                 const char* format, bool showCost) {
            for (int r = 0; r < 9; ++r) {
                t.Data(kCostComponents[r], [&](int b) {
                    const Currency v = value(b, r);
                    (r < 5 ? hvac : other)[static_cast<std::size_t>(b)] += v;
                    return showCost ? Format(cost(b, r), format) : Shown(v, format);
                });
                if (r == 4)
                    t.Sum("HVAC Sub-Total",
                          [&](int b) { return Shown(hvac[static_cast<std::size_t>(b)], format); });
            }
            t.Sum("Non-HVAC Sub-Total",
                  [&](int b) { return Shown(other[static_cast<std::size_t>(b)], format); });
            t.Sum("Grand Total", [&](int b) {
                return Shown(hvac[static_cast<std::size_t>(b)] + other[static_cast<std::size_t>(b)],
                             format);
            });
        };
        auto& d = *m_obDoc;
        SummaryFrame(1, "Annual Costs", groups,
                     [&](SummaryTable& t) {
                         t.Header([&](int b) { return name(b) + "\r\n(" + currency(b) + ")"; });
                         componentRows(
                             t, [&](int b, int r) { return Currency::FromDouble(cost(b, r)); },
                             kCostFormat, true);
                     },
                     {});
        d.AddBlankLines(1);
        std::fill(hvac.begin(), hvac.end(), Currency());
        std::fill(other.begin(), other.end(), Currency());
        SummaryFrame(
            2, "Annual Cost per Unit Floor Area", groups,
            [&](SummaryTable& t) {
                t.Header([&](int b) { return name(b) + "\r\n(" + currency(b) + "/" + area + ")"; });
                componentRows(
                    t,
                    [&](int b, int r) {
                        const float a = static_cast<float>(res(b).GrossFloorArea());
                        if (!(a > 0)) return Currency();
                        return Currency::FromDouble(Currency::FromDouble(cost(b, r)).ToDouble() /
                                                    Display(a, 1));
                    },
                    kPerAreaFormat, false);
                t.Data("Gross Floor Area (" + area + ")", [&](int b) {
                    return Format(Display(static_cast<float>(res(b).GrossFloorArea()), 1),
                                  kAreaFormat);
                });
                t.Data("Conditioned Floor Area (" + area + ")", [&](int b) {
                    float c = static_cast<float>(
                        res(b).GrossFloorArea() -
                        static_cast<double>(
                            list[static_cast<std::size_t>(b)]->Data().AdditionalFloorArea()));
                    if (c < 0) c = 0;
                    return Format(Display(c, 1), kAreaFormat);
                });
            },
            "Note: Values in this table are calculated using the Gross Floor Area.");
        d.AddBlankLines(1);
        std::fill(hvac.begin(), hvac.end(), Currency());
        std::fill(other.begin(), other.end(), Currency());
        for (std::size_t b = 0; b < n; ++b)
            for (int r = 0; r < 9; ++r)
                total[b] += Currency::FromDouble(cost(static_cast<int>(b), r));
        SummaryFrame(3, "Component Cost as a Percentage of Total Cost", groups,
                     [&](SummaryTable& t) {
                         t.Header([&](int b) { return name(b) + "\r\n( % )"; });
                         componentRows(
                             t,
                             [&](int b, int r) {
                                 const Currency c = Currency::FromDouble(cost(b, r));
                                 const Currency tot = total[static_cast<std::size_t>(b)];
                                 // No share of a total that credits brought to zero or below.
                                 if (!(c > Currency()) || !(tot > Currency())) return Currency();
                                 return Currency::FromDouble(c.ToDouble() / tot.ToDouble() * 100.0);
                             },
                             kPercentFormat, false);
                     },
                     {});
    });
}

// What the tables of the annual energy and emission summary read and add up: the buildings
// with their results, the unit suffix of each energy type, and the running sums of a table.
struct CBldgReports::AnnualSummary {
    std::vector<std::unique_ptr<items::BuildingObject>> list;
    std::vector<int> groups;
    std::array<std::string, 7> suffix;
    std::string unitsNote;
    std::vector<Currency> hvac, other, total;

    const items::BuildingResults& Results(int b) const {
        return std::as_const(*list[static_cast<std::size_t>(b)]).Results();
    }
    std::string Name(int b) const {
        return Trim(list[static_cast<std::size_t>(b)]->General().Name());
    }
    std::string CurrencyOf(int b) const { return Trim(Results(b).CurrencySymbol()); }
    float EnergyCost(int b, int i) const { return Results(b).AnnualEnergyCost(i); }
    float Use(int b, int i) const { return Results(b).AnnualEnergyUse(i); }
    // Unit suffixes over all buildings: a type whose trimmed unit texts differ is marked.
    void FindUnitSuffixes() {
        const std::size_t n = list.size();
        for (int t = 0; t < 7; ++t) {
            std::set<std::string> texts;
            for (std::size_t b = 0; b < n; ++b)
                texts.insert(Trim(Results(static_cast<int>(b)).EnergyUnits(t == 0 ? 1 : t + 2)));
            if (texts.size() <= 1) {
                suffix[static_cast<std::size_t>(t)] = " (" + *texts.begin() + ")";
            } else {
                suffix[static_cast<std::size_t>(t)] = " (*)";
                unitsNote = "(*) Energy Units differ among Buildings.";
            }
        }
    }
    // Rows of the cost tables: seven HVAC and six non-HVAC energy types with sums.
    void CostRows(SummaryTable& t, const std::function<Currency(int b, int i)>& value,
                  const char* format, bool showCost) {
        for (int group = 0; group < 2; ++group) {
            t.Label(group == 0 ? "HVAC Components" : "Non-HVAC Components");
            auto& acc = group == 0 ? hvac : other;
            for (int e = 0; e < (group == 0 ? 7 : 6); ++e) {
                const int i = e + 1 + (group == 0 ? 0 : 7);
                t.Data(kEnergyShort[e], [&, i](int b) {
                    const Currency v = value(b, i);
                    acc[static_cast<std::size_t>(b)] += v;
                    return showCost ? Format(EnergyCost(b, i), format) : Shown(v, format);
                });
            }
            t.Sum(group == 0 ? "HVAC Sub-Total" : "Non-HVAC Sub-Total",
                  [&](int b) { return Shown(acc[static_cast<std::size_t>(b)], format); });
        }
        t.Sum("Grand Total", [&](int b) {
            return Shown(hvac[static_cast<std::size_t>(b)] + other[static_cast<std::size_t>(b)],
                         format);
        });
    }
};

void CBldgReports::pAnnualEnergyEmissionSummary() {
    Guarded("pAnnualEnergyEmissionSummary", [&] {
        AnnualSummary s;
        if (!LoadSelectedBuildings(s.list, s.groups)) return;
        const std::size_t n = s.list.size();
        s.FindUnitSuffixes();
        s.hvac.assign(n, Currency());
        s.other.assign(n, Currency());
        s.total.assign(n, Currency());
        auto& d = *m_obDoc;
        AnnualCostTable(s);
        d.AddBlankLines(1);
        AnnualConsumptionTable(s);
        d.AddBlankLines(1);
        AnnualEmissionTable(s);
        d.AddBlankLines(1);
        std::fill(s.hvac.begin(), s.hvac.end(), Currency());
        std::fill(s.other.begin(), s.other.end(), Currency());
        CostPerAreaTable(s);
        d.AddBlankLines(1);
        d.AddBlankLines(1);
        std::fill(s.hvac.begin(), s.hvac.end(), Currency());
        std::fill(s.other.begin(), s.other.end(), Currency());
        CostShareTable(s);
    });
}

void CBldgReports::SelectedBuildingsShortfallNotes(const char* figures) {
    // The summary's buildings, in its order, each named when there are several; one that
    // cannot be loaded was said by the summary.
    m_obData->MoveLast();
    m_obData->MoveFirst();
    const bool several = m_obData->RecordCount() > 1;
    items::BuildingObject b;
    b.SetDatabase(Building().Database());
    b.SetWorkFolder(s_.paths.g_szBuildingFolder);
    b.SetFilePrefix(s_.paths.g_szBuildingFilePrefix);
    for (m_obData->MoveFirst(); !m_obData->Eof(); m_obData->MoveNext()) {
        const auto index = static_cast<std::int16_t>(m_obData->Get("nIndex").AsLong());
        if (!b.Load(items::bpGeneral | items::bpData, index)) continue;
        ShortfallNotes(
            b, several ? "in the building \"" + Trim(b.General().Name()) + "\", " : std::string(),
            figures);
    }
    m_obData->MoveFirst();
}

void CBldgReports::AnnualCostTable(AnnualSummary& s) {
    SummaryFrame(1, "Annual Costs", s.groups,
                 [&](SummaryTable& t) {
                     t.Header([&](int b) { return s.Name(b) + "\r\n(" + s.CurrencyOf(b) + ")"; });
                     s.CostRows(
                         t, [&](int b, int i) { return Currency::FromDouble(s.EnergyCost(b, i)); },
                         kCostFormat, true);
                 },
                 {});
}

void CBldgReports::AnnualConsumptionTable(AnnualSummary& s) {
    SummaryFrame(
        2, "Annual Energy Consumption", s.groups,
        [&](SummaryTable& t) {
            t.Header([&](int b) { return s.Name(b); });
            for (int group = 0; group < 3; ++group) {
                if (group > 0) t.Separator();
                t.Label(group == 0   ? "HVAC Components"
                        : group == 1 ? "Non-HVAC Components"
                                     : "Totals");
                for (int e = 0; e < (group == 1 ? 6 : 7); ++e) {
                    t.Data(kEnergyShort[e] + s.suffix[static_cast<std::size_t>(e)],
                           [&, e, group](int b) {
                               float v = 0;
                               if (group == 0) v = s.Use(b, e + 1);
                               if (group == 1) v = s.Use(b, e + 8);
                               // No non-HVAC remote chilled water: its total is HVAC.
                               if (group == 2)
                                   v = e == 6 ? s.Use(b, 7) : s.Use(b, e + 1) + s.Use(b, e + 8);
                               return Format(v, kCostFormat);
                           });
                }
            }
        },
        s.unitsNote);
}

void CBldgReports::AnnualEmissionTable(AnnualSummary& s) {
    SummaryFrame(
        3, "Annual Emissions", s.groups,
        [&](SummaryTable& t) {
            t.Header([&](int b) { return s.Name(b); });
            t.Data("CO2 (" + Caption(20) + ")", [&](int b) {
                const float v = static_cast<float>(
                    Currency::FromDouble(s.Results(b).AnnualCO2Emission()).ToDouble());
                return Format(Display(v, 20), kCostFormat);
            });
            t.Data("SO2 (kg)", [&](int b) {
                return Shown(Currency::FromDouble(s.Results(b).AnnualSO2Emission()), kCostFormat);
            });
            t.Data("NOx (kg)", [&](int b) {
                return Shown(Currency::FromDouble(s.Results(b).AnnualNOxEmission()), kCostFormat);
            });
        },
        {});
}

void CBldgReports::CostPerAreaTable(AnnualSummary& s) {
    const std::string area = AreaCaption();
    SummaryFrame(
        4, "Annual Cost per Unit Floor Area", s.groups,
        [&](SummaryTable& t) {
            t.Header(
                [&](int b) { return s.Name(b) + "\r\n(" + s.CurrencyOf(b) + "/" + area + ")"; });
            s.CostRows(
                t,
                [&](int b, int i) {
                    const Currency c = Currency::FromDouble(s.EnergyCost(b, i));
                    const float a = static_cast<float>(s.Results(b).GrossFloorArea());
                    if (!(a > 0)) return Currency();
                    return Currency::FromDouble(c.ToDouble() / Display(a, 1));
                },
                kPerAreaFormat, false);
            t.Data("Gross Floor Area (" + area + ")", [&](int b) {
                return Format(Display(static_cast<float>(s.Results(b).GrossFloorArea()), 1),
                              kAreaFormat);
            });
            t.Data("Conditioned Floor Area (" + area + ")", [&](int b) {
                float x = static_cast<float>(
                    s.Results(b).GrossFloorArea() -
                    static_cast<double>(
                        s.list[static_cast<std::size_t>(b)]->Data().AdditionalFloorArea()));
                if (!(x >= 0)) x = 0;
                return Format(Display(x, 1), kAreaFormat);
            });
        },
        "Note: Values in this table are calculated using the Gross Floor Area.");
}

void CBldgReports::CostShareTable(AnnualSummary& s) {
    for (std::size_t b = 0; b < s.list.size(); ++b)
        for (int i = 1; i <= 13; ++i)
            s.total[b] += Currency::FromDouble(s.EnergyCost(static_cast<int>(b), i));
    SummaryFrame(5, "Component Cost as a Percentage of Total Cost", s.groups,
                 [&](SummaryTable& t) {
                     t.Header([&](int b) { return s.Name(b) + "\r\n( % )"; });
                     s.CostRows(
                         t,
                         [&](int b, int i) {
                             const Currency c = Currency::FromDouble(s.EnergyCost(b, i));
                             const Currency tot = s.total[static_cast<std::size_t>(b)];
                             if (!(c > Currency()) || !(tot > Currency())) return Currency();
                             return Currency::FromDouble(c.ToDouble() / tot.ToDouble() * 100.0);
                         },
                         kPercentFormat, false);
                 },
                 {});
}

}  // namespace m44::qzt
