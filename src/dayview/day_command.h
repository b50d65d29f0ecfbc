// The commands of the program. Every menu item, button and key ends in one of these; the
// number is also the button's number and the number of its hint text in the string table.
#pragma once

namespace kalvora {

enum class DayCommand : int {
  None = 0,
  // Settings dialogs ("Einstellungen").
  CountryDialog = 300,
  ConfessionDialog = 301,
  SayingDialog = 302,
  CalculationDialog = 303,
  PersonGroupsDialog = 304,
  EventGroupsDialog = 305,
  ToggleSplash = 306,
  ToggleMaximised = 307,
  ToggleSeveralInstances = 308,
  ToggleClosingRemarks = 309,
  ToggleHints = 310,
  DisplayPersonal = 311,  // 311..316: the display dialog of category 1..6
  DisplayBirthdays = 312,
  DisplayDeathDays = 313,
  DisplayEvents = 314,
  DisplayPatrons = 315,
  DisplayHolidays = 316,
  MediaSymbolsDialog = 317,
  // Searches ("Lexikon").
  SearchPersonal = 420,
  SearchPersons = 421,
  SearchEvents = 422,
  SearchPatrons = 423,
  SearchNameForms = 424,
  SearchHolidays = 425,
  MovableFeasts = 427,
  ListSounds = 428,
  ListPictures = 429,
  ListTexts = 430,
  // Entry ("Eingabe").
  EnterPersonal = 440,
  EnterSelectionCodes = 441,
  EnterPrintPersons = 442,
  // Print-outs ("Drucken").
  PrintBirthdaySheet = 450,
  PrintJubileeSheet = 451,
  PrintNameSheet = 452,
  PrintDiary = 453,
  // Date ("Datum").
  DayForward = 510,
  MonthForward = 511,
  YearForward = 512,
  DayBack = 513,
  MonthBack = 514,
  YearBack = 515,
  Today = 516,
  EnterDate = 517,
  // "Datei" and "Hilfe".
  About = 520,
  HelpIndex = 521,
  End = 522,
  DataStock = 523,
  ClosingRemarks = 524,
  PrintUpdateOrder = 525,
  PrinterChoice = 526,
  // Buttons of the sheet and the box, and "Rubrik".
  SheetFront = 530,
  SheetBack = 531,
  SayingWindow = 532,
  NoCategory = 533,
  CategoryPersonal = 534,  // 534..539: show category 1..6
  CategoryBirthdays = 535,
  CategoryDeathDays = 536,
  CategoryEvents = 537,
  CategoryPatrons = 538,
  CategoryHolidays = 539,
  SearchInCategory = 540,
  // "Datei / Index aufbauen".
  IndexSounds = 590,
  IndexPictures = 591,
  IndexTexts = 592,
};

constexpr int NumberOf(DayCommand command) { return static_cast<int>(command); }
constexpr DayCommand CommandOf(int number) { return static_cast<DayCommand>(number); }

}  // namespace kalvora
