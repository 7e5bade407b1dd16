# Writes place_names.csv (country and US state / Canadian province names by code) from the ISO 3166 lists of the iso-codes package.
"""Usage: python3 place_names.py [iso-codes json folder] > place_names.csv

Countries by ISO 3166-1 alpha-3 code, with the list's common name where it gives one
("South Korea" rather than "Korea, Republic of") and its short name otherwise; US states,
the District of Columbia and outlying areas (ISO 3166-2:US, the USPS two-letter codes) and
Canadian provinces and territories (ISO 3166-2:CA, the Canada Post codes). NF and PQ, the
former Canada Post codes of Newfoundland and Quebec, and ROM, Romania's alpha-3 code until
ISO 3166-1 changed it to ROU in 2002, which older weather files still carry, are added after
the list's own rows.
"""
import csv
import json
import sys

folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/iso-codes/json"
with open(f"{folder}/iso_3166-1.json", encoding="utf-8") as f:
    countries = json.load(f)["3166-1"]
with open(f"{folder}/iso_3166-2.json", encoding="utf-8") as f:
    subdivisions = json.load(f)["3166-2"]

out = csv.writer(sys.stdout, lineterminator="\n")
out.writerow(["Country", "Subdivision", "Name"])
for c in sorted(countries, key=lambda c: c["alpha_3"]):
    out.writerow([c["alpha_3"], "", c.get("common_name", c["name"])])
for prefix, country in (("US-", "USA"), ("CA-", "CAN")):
    for s in sorted((s for s in subdivisions if s["code"].startswith(prefix)),
                    key=lambda s: s["code"]):
        out.writerow([country, s["code"][len(prefix):], s["name"]])
out.writerow(["CAN", "NF", "Newfoundland and Labrador"])
out.writerow(["CAN", "PQ", "Quebec"])
out.writerow(["ROM", "", "Romania"])
