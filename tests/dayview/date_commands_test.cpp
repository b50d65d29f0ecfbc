#include <gtest/gtest.h>

#include "dayview/date_commands.h"

namespace kalvora {
namespace {

struct StepCase {
  int command;
  DateKey from;
  DateKey expected;
  bool beep;
};

TEST(DateCommands, StepsAndRangeLimits) {
  const DateKey today = DateKey::FromYmd(2026, 12, 22);
  const StepCase cases[] = {
      {510, DateKey::FromYmd(1994, 8, 4), DateKey::FromYmd(1994, 8, 5), false},
      {513, DateKey::FromYmd(1994, 3, 1), DateKey::FromYmd(1994, 2, 28), false},
      {511, DateKey::FromYmd(1994, 12, 15), DateKey::FromYmd(1995, 1, 15), false},
      {514, DateKey::FromYmd(1994, 1, 15), DateKey::FromYmd(1993, 12, 15), false},
      {512, DateKey::FromYmd(1994, 2, 28), DateKey::FromYmd(1995, 2, 28), false},
      // A shorter month takes its last day instead of a day it does not have.
      {511, DateKey::FromYmd(1994, 1, 31), DateKey::FromYmd(1994, 2, 28), false},
      {511, DateKey::FromYmd(1996, 1, 30), DateKey::FromYmd(1996, 2, 29), false},
      {514, DateKey::FromYmd(1994, 5, 31), DateKey::FromYmd(1994, 4, 30), false},
      {511, DateKey::FromYmd(1994, 3, 31), DateKey::FromYmd(1994, 4, 30), false},
      {512, DateKey::FromYmd(1996, 2, 29), DateKey::FromYmd(1997, 2, 28), false},
      {515, DateKey::FromYmd(2000, 2, 29), DateKey::FromYmd(1999, 2, 28), false},
      {511, DateKey::FromYmd(1994, 7, 31), DateKey::FromYmd(1994, 8, 31), false},
      // The ends of the range: the limit is kept and the beep sounds.
      {513, EarliestDate, EarliestDate, true},
      {510, LatestDate, LatestDate, true},
      {515, DateKey::FromYmd(1583, 6, 15), EarliestDate, true},
      {512, DateKey::FromYmd(2299, 6, 15), LatestDate, true},
      {514, DateKey::FromYmd(1583, 1, 20), EarliestDate, true},
      {511, DateKey::FromYmd(2299, 12, 5), LatestDate, true},
      // Today is taken as it is.
      {516, DateKey::FromYmd(1700, 1, 1), today, false},
  };
  for (const StepCase& c : cases) {
    DateKey date = c.from;
    const DateCommandOutcome outcome = ApplyDateCommand(c.command, date, today);
    EXPECT_TRUE(outcome.handled);
    EXPECT_EQ(date, c.expected) << "command " << c.command << " from " << DateKeyToDigits(c.from);
    EXPECT_EQ(outcome.beep, c.beep) << "command " << c.command << " from " << DateKeyToDigits(c.from);
  }
}

TEST(DateCommands, OtherCommandsLeaveTheDate) {
  DateKey date = DateKey::FromYmd(1994, 8, 4);
  for (int command : {509, 517, 520, 533}) {
    EXPECT_FALSE(ApplyDateCommand(command, date, date).handled);
    EXPECT_EQ(date, DateKey::FromYmd(1994, 8, 4));
  }
}

}  // namespace
}  // namespace kalvora
