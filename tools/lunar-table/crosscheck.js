// Compares the lunar-year table that ICU gives (generate_lunar_table's output, without the
// published years) with lunar-javascript, and prints the years where they differ in the form
// of published-years.txt.
//   npm install lunar-javascript && node crosscheck.js ICU_TABLE.cpp
'use strict';
const fs = require('fs');
const { LunarYear } = require('lunar-javascript');

const icu = new Map();
for (const match of fs.readFileSync(process.argv[2], 'utf8').matchAll(/0x([0-9A-F]+), \/\/ (\d+)/g))
  icu.set(Number(match[2]), parseInt(match[1], 16));

for (const [year, icuValue] of icu) {
  const months = LunarYear.fromYear(year).getMonthsInYear();
  let value = 0;
  months.forEach((month, i) => {
    if (month.getDayCount() === 30)
      value |= 1 << (months.length - 1 - i);
    if (month.isLeap())
      value |= Math.abs(month.getMonth()) << 16;
  });
  if (value !== icuValue)
    console.log(`${year} 0x${value.toString(16).toUpperCase()}`);
}
