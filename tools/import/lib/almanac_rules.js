'use strict';
// When a holiday rule of the almanac applies, evaluated the way the day view does it: a fixed
// date by its month and day; the n-th weekday by (day - 1) div 7 + 1 = n, the last one by
// day + 7 > days in the month; "WT nach TT.MM" when the weekday matches and the day lies 0 to 6
// days after that date in this year (or, before it, in the previous year); Easter by Gauss's
// rule with the century table of the Gregorian calendar.
const { WT, dayNumber, daysInMonth } = require('./holiday_rules');

const GAUSS = { 15: [22, 2], 16: [22, 2], 17: [23, 3], 18: [23, 4], 19: [24, 5], 20: [24, 5], 21: [24, 6], 22: [25, 0] };

function easterDayNumber(year) {
  const [M, N] = GAUSS[Math.floor(year / 100)];
  const a = year % 19;
  const b = year % 4;
  const k = year % 7;
  const d = (19 * a + M) % 30;
  const e = (2 * b + 4 * k + 6 * d + N) % 7;
  const x = 22 + d + e;
  if (x <= 31) return dayNumber(year, 3, x);
  let day = x - 31;
  if (day === 26) day = 19;
  else if (d === 28 && e === 6 && a > 10) day = 18;
  return dayNumber(year, 4, day);
}

const weekdayOf = (n) => (((n + 4) % 7) + 7) % 7; // 0 Sunday, as WT; day 0 = 1 Jan 1970, a Thursday

// Rule text of the table -> function (y, m, d) -> bool; throws on a malformed rule.
function compile(regel) {
  let cap;
  if ((cap = /^(\d\d)\.(\d\d)$/.exec(regel))) {
    const rm = +cap[2]; const rd = +cap[1];
    return (y, m, d) => m === rm && d === rd;
  }
  if ((cap = /^([1-4L])\. (So|Mo|Di|Mi|Do|Fr|Sa) im (\d\d)$/.exec(regel))) {
    const n = cap[1] === 'L' ? 0 : +cap[1]; const wd = WT.indexOf(cap[2]); const rm = +cap[3];
    return (y, m, d) => m === rm && weekdayOf(dayNumber(y, m, d)) === wd &&
      (n === 0 ? d + 7 > daysInMonth(y, m) : Math.floor((d - 1) / 7) + 1 === n);
  }
  if ((cap = /^(So|Mo|Di|Mi|Do|Fr|Sa) nach (\d\d)\.(\d\d)$/.exec(regel))) {
    const wd = WT.indexOf(cap[1]); const rd = +cap[2]; const rm = +cap[3];
    return (y, m, d) => {
      const today = dayNumber(y, m, d);
      if (weekdayOf(today) !== wd) return false;
      let start = dayNumber(y, rm, rd);
      if (start > today) start = dayNumber(y - 1, rm, rd);
      return today - start >= 0 && today - start <= 6;
    };
  }
  if ((cap = /^Ostern ([+-])(\d{1,2})$/.exec(regel))) {
    const off = (cap[1] === '-' ? -1 : 1) * +cap[2];
    return (y, m, d) => dayNumber(y, m, d) - easterDayNumber(y) === off;
  }
  throw new Error(`malformed holiday rule: ${regel}`);
}

module.exports = { compile, easterDayNumber, weekdayOf };
