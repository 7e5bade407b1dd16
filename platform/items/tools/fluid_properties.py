#!/usr/bin/python3
# Writes platform/items/data/fluid_properties.csv: density and specific heat of the plant
# fluids, computed with the IAPWS-95 formulation of Debian's python3-iapws, at the stated
# temperature and 1 atm, converted to lb/ft3 and Btu/lb.F with the SP 811 factors.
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

out = csv.writer(open(sys.argv[1], "w", newline=""), lineterminator="\n")
out.writerow(["table", "lID", "sName", "temperature_F", "fDensity_lb_ft3", "fSpecHeat_btu_lbF"])
for table, lid, name, t in ROWS:
    rho, cp = water(t)
    out.writerow([table, lid, name, t, "%.3f" % rho, "%.4f" % cp])
