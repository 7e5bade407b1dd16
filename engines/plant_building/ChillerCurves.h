// Published chiller performance curve sets and the set each chiller type's defaults take.
#pragma once

#include "engines/plant_building/PerformanceCurves.h"
#include "platform/items/plant/PlantKinds.h"

namespace m44::calc {

// A chiller curve set in the form of the EnergyPlus electric EIR chiller: capacity and EIR
// biquadratics in leaving chilled water x and entering condenser y (both deg C), and the
// input fraction as a cubic in the part-load ratio (a quadratic has d = 0). Sets published
// without temperature curves leave `hasTemperatureCurves` false.
struct ChillerCurveSet {
    const char* name;
    bool hasTemperatureCurves;
    Biquadratic capFT;
    Biquadratic eirFT;
    Cubic eirFPLR;
};

// DOE-2.1E open and hermetic centrifugal chiller (CCAPT1/3, EIRT1/3, EIRPLR1/3), as the
// EnergyPlus Input Output Reference prints it for "DOE-2 Centrifugal/5.50COP".
inline constexpr ChillerCurveSet kDoe2Centrifugal{
    "DOE-2 Centrifugal/5.50COP",
    true,
    {0.257896, 0.0389016, -0.00021708, 0.0468684, -0.00094284, -0.00034344},
    {0.933884, -0.058212, 0.00450036, 0.00243, 0.000486, -0.001215},
    {0.222903, 0.313387, 0.463710, 0.0}};

// DOE-2.1E hermetic reciprocating chiller, the EnergyPlus Chillers.idf dataset's
// "DOE-2 Reciprocating/3.67COP".
inline constexpr ChillerCurveSet kDoe2Reciprocating{
    "DOE-2 Reciprocating/3.67COP",
    true,
    {0.507883, 0.145228, -0.00625644, -0.0011178, -0.0001296, -0.00028188},
    {1.03076, -0.103536, 0.00710208, 0.0093186, 0.00031752, -0.00104328},
    {0.088065, 1.137742, -0.225806, 0.0}};

// ASHRAE 90.1-2022 Normative Appendix J curve sets (PNNL), EnergyPlus dataset
// CodeCompliantEquipment.idf. The name carries the set's full-load and IPLV requirement.
inline constexpr ChillerCurveSet kAppJWaterPositiveDisplacementC{
    "ASHRAE901_AppJ_wtr_C_pdsp_lt75ton_0.75kWpton_0.6IPLV.IP",
    true,
    {0.838336827661414, 0.0570243306500352, -0.00211723969941489, 0.000793071320484025,
     -0.000175208253309579, 2.04308942679377e-05},
    {0.836879864734167, -0.032382666476482, 0.00156845331314318, -0.00280632916310911,
     0.000544330227337539, -0.000406520528637203},
    {0.243730007489302, 0.165971741402115, 0.586099219608582, 0.0}};

// Only the part-load curve of this set is used (a template-generated map).
inline constexpr ChillerCurveSet kAppJWaterPositiveDisplacementD{
    "ASHRAE901_AppJ_wtr_D_pdsp_gt75lt150ton_0.72kWpton_0.56IPLV.IP",
    false,
    {},
    {},
    {0.208981833155775, 0.224001372656158, 0.561479374288065, 0.0}};

inline constexpr ChillerCurveSet kAppJWaterPositiveDisplacementE{
    "ASHRAE901_AppJ_wtr_E_pdsp_gt150lt300ton_0.66kWpton_0.538IPLV.IP",
    true,
    {0.800065687328999, 0.0353774308143739, -0.0014824153146761, 0.00646206463704499,
     -0.000227416330368755, 0.000187301997660962},
    {0.62083394489479, -0.0236422051855316, 0.00129976495343239, 0.0135552907383465,
     0.000188639496965941, -0.000425380344127481},
    {0.246643709273782, 0.184575915610184, 0.566463161216033, 0.0}};

inline constexpr ChillerCurveSet kAppJWaterCentrifugalH{
    "ASHRAE901_AppJ_wtr_H_cent_gt150tonlt300ton_0.61kWpton_0.549IPLV.IP",
    true,
    {0.837420357605505, 0.0385281390706064, -0.00216689147954852, 0.00418451963591367,
     -0.000322327548195925, 0.000805505797030761},
    {0.447242911793089, -0.0337851600873886, 0.000724056063895174, 0.0402743122638367,
     -0.00057657649907033, 0.000305261372231888},
    {0.304205902179811, 0.0738657242488116, 0.621457085571376, 0.0}};

inline constexpr ChillerCurveSet kAppJAirCooledA{
    "ASHRAE901_AppJ_air_A_lt150ton_10.1EER_13.68IPLV.IP",
    true,
    {0.686206460893213, 0.0575623600750466, -0.00183521506427993, 0.013810070574301,
     -0.00033802853625327, -0.000247454342732314},
    {0.825618239721599, -0.0258612691344986, 0.0013958688531385, -0.00272779481977783,
     0.000381458294559461, -0.000372832883092795},
    {0.0877893569567083, 0.185696386797038, 1.56141110643857, -0.832304367092322}};

// Steam (single-effect) absorption: the steam-use part-load ratio curve of the EnergyPlus
// Chiller:Absorption example (the BLAST absorption chiller), heat input = nominal heat
// input x (C1 + C2 PLR + C3 PLR^2).
inline constexpr ChillerCurveSet kSteamAbsorption{
    "Chiller:Absorption steam use part load ratio curve",
    false,
    {},
    {},
    {0.03303, 0.6852, 0.2818, 0.0}};

// Direct-fired absorption: the fuel-input part-load curve of the EnergyPlus
// ChillerHeater:Absorption:DirectFired example ("GasAbsLinearQuad": fuel in proportion to load).
inline constexpr ChillerCurveSet kDirectFiredAbsorption{
    "ChillerHeater:Absorption:DirectFired GasAbsLinearQuad", false, {}, {}, {0.0, 1.0, 0.0, 0.0}};

// The curve set of a chiller type (1..12). Types without a published set of their own take
// the nearest published one: double-effect steam (7) the single-effect steam curve, the
// engine chiller (9) its compressor's (water-cooled centrifugal) set. Raises for other types.
const ChillerCurveSet& ChillerCurvesOfType(ChillerType type);

// The set's input fraction at part-load ratio plr (clamped to 0..1), scaled so that full
// load gives exactly 1.
double PartLoadFraction(const ChillerCurveSet& set, double plr);

}  // namespace m44::calc
