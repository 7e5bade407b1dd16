#!/usr/bin/python3
# Writes platform/items/data/fluid_properties.csv: density and specific heat of the plant
# fluids, computed with the IAPWS-95 formulation of Debian's python3-iapws, at the stated
# temperature and 1 atm, converted to lb/ft3 and Btu/lb.F with the SP 811 factors; and of
# ethylene and propylene glycol solutions, copied from the EnergyPlus dataset
# datasets/GlycolPropertiesRefData.idf (NREL/EnergyPlus, commit
# b5ef040411719ba3517421bdd7e56329078262f0, BSD-3-Clause) and converted the same way.
import csv
import sys

from iapws import IAPWS95

KG_M3_PER_LB_FT3 = 0.45359237 / 0.3048 ** 3  # 16.018463...
KJ_KGK_PER_BTU_LBF = 4.1868  # IT Btu/lb.F


def water(temp_f):
    w = IAPWS95(T=(temp_f - 32.0) / 1.8 + 273.15, P=0.101325)
    return w.rho / KG_M3_PER_LB_FT3, w.cp / KJ_KGK_PER_BTU_LBF


# table, id, name, temperature (F): chilled water at the chiller plants' design LCHWT of 44 F,
# hot water at the boiler plants' default supply of 140 F.
ROWS = [("Clg", 1, "Fresh Water", 44.0), ("Htg", 1, "Fresh Water", 140.0)]

# Glycol solutions by mass fraction. The dataset tabulates every 5 C, so the cooling rows are
# at its 5 C (41 F) column, the nearest to 44 F, and the heating rows at its 60 C (140 F)
# column. Values as printed there: density kg/m3, specific heat J/kg.K.
#   name, cooling density, cooling specific heat, heating density, heating specific heat
GLYCOLS = [
    ("Ethylene Glycol 20%", 1034.0, 3780.0, 1012.0, 3907.0),
    ("Ethylene Glycol 30%", 1050.0, 3603.0, 1026.0, 3759.0),
    ("Ethylene Glycol 40%", 1065.0, 3418.0, 1040.0, 3602.0),
    ("Ethylene Glycol 50%", 1079.0, 3223.0, 1052.0, 3435.0),
    ("Propylene Glycol 20%", 1024.0, 3940.0, 999.3, 4060.0),
    ("Propylene Glycol 30%", 1034.0, 3807.0, 1006.0, 3958.0),
    ("Propylene Glycol 40%", 1043.0, 3652.0, 1012.0, 3834.0),
    ("Propylene Glycol 50%", 1050.0, 3474.0, 1017.0, 3686.0),
]
GLYCOL_TEMPS_F = {"Clg": 41.0, "Htg": 140.0}

out = csv.writer(open(sys.argv[1], "w", newline=""), lineterminator="\n")
out.writerow(["table", "lID", "sName", "temperature_F", "fDensity_lb_ft3", "fSpecHeat_btu_lbF"])
for table, lid, name, t in ROWS:
    rho, cp = water(t)
    out.writerow([table, lid, name, t, "%.3f" % rho, "%.4f" % cp])
for table, col in (("Clg", 1), ("Htg", 3)):
    for i, g in enumerate(GLYCOLS):
        rho = g[col] / KG_M3_PER_LB_FT3
        cp = g[col + 1] / 1000.0 / KJ_KGK_PER_BTU_LBF
        out.writerow([table, i + 2, g[0], GLYCOL_TEMPS_F[table], "%.3f" % rho, "%.4f" % cp])
