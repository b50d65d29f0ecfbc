/*
 * Edits the fonts of the print styles in two steps: one dialog lists the styles with their current
 * values, the other changes a single style. OneFontDialog works on a copy and hands it out after
 * OK, while AllFontsDialog writes accepted changes straight into the caller's styles.
 * EditPrintStyles therefore keeps a copy of the whole set and puts it back unless the outer dialog
 * ends with 1.
 */
#include "printing/ui/style_dialogs.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QPixmap>

#include "calendar/code_pages.h"
#include "calendar/color_table.h"
#include "dayview/ui/window_places.h"
#include "platform/entry_fields.h"
#include "platform/message_box.h"
#include "platform/printers.h"
#include "platform/qt_canvas.h"
#include "platform/text_codec.h"
#include "printing/dialog_rules.h"

namespace kalvora {

namespace {
constexpr int kStyleList = 760, kFaceValue = 768, kSizeValue = 769, kAttributesValue = 770, kColorValue = 771,
              kSpacingValue = 766, kChange = 558;
constexpr int kFaceList = 761, kSize = 762, kBold = 763, kItalic = 764, kUnderline = 765, kColorList = 767,
              kLineSpacing = 772, kSpaceBefore = 773, kSpaceAfter = 774;
constexpr std::size_t kMaxFaces = 201;
constexpr std::size_t kFaceLength = 31;

QIcon ColorSwatch(int index, QSize size) {
  QPixmap swatch(size);
  swatch.fill(ToQColor(ColorOf(index)));
  QPainter p(&swatch);
  p.setPen(Qt::black);
  // The default pen draws a rectangle one pixel wider and higher than its size, so a 40 by 12
  // swatch needs 39 by 11 to keep the right and lower edges visible.
  p.drawRect(0, 0, size.width() - 1, size.height() - 1);
  return QIcon(swatch);
}
}  // namespace

OneFontDialog::OneFontDialog(const std::string& caption, const PrintFontStyle& style,
                             const std::vector<std::string>& faces, SettingsRecord& settings, QWidget* parent)
    : TemplateDialog("Dlg_OneFont", parent), settings_(settings), style_(style) {
  setWindowTitle(ToQt(caption));
  MoveToSavedPosition(this, settings_, PositionSlot::Schriften2);
  if (auto* list = ControlAs<QComboBox>(kFaceList)) {
    for (std::size_t i = 0; i < faces.size() && i < kMaxFaces; ++i) list->addItem(ToQt(faces[i]));
    // Cut to the same number of faces as the list above, so the index found fits the list's rows.
    std::vector<std::string> shown(faces.begin(), faces.begin() + static_cast<long>(std::min(faces.size(), kMaxFaces)));
    list->setCurrentIndex(FaceIndex(shown, style.faceName));
  }
  if (auto* size = ControlAs<NumberField>(kSize)) {
    // Two characters at most, so a whole number typed here ends at 99.
    size->setMaxLength(2);
    size->SetValue(style.size);
  }
  const std::pair<int, int16_t> checks[] = {
      {kBold, style.bold}, {kItalic, style.italic}, {kUnderline, style.underline}};
  for (const auto& [number, on] : checks)
    if (auto* box = ControlAs<QCheckBox>(number)) box->setChecked(on != 0);
  if (auto* colors = ControlAs<QComboBox>(kColorList)) {
    // The list is wider than the narrow box, so each colour shows as a bar one can tell.
    const QSize swatch(40, 12);
    colors->setIconSize(swatch);
    colors->view()->setMinimumWidth(swatch.width() + 20);
    // Colours are added in the order of their numbers, so the row is the colour number and OnOk
    // can store it directly.
    for (int i = 0; i < 16; ++i) colors->addItem(ColorSwatch(i, swatch), QString(), i);
    // A colour number of 16 or more has no row and shows as 0; OK then stores 0.
    colors->setCurrentIndex(style.color < 16 ? style.color : 0);
  }
  const std::pair<int, int16_t> spacings[] = {
      {kLineSpacing, style.lineSpacing}, {kSpaceBefore, style.spaceBefore}, {kSpaceAfter, style.spaceAfter}};
  for (const auto& [number, value] : spacings) {
    if (auto* field = ControlAs<NumberField>(number)) {
      field->setMaxLength(2);
      field->SetValue(value);
    }
  }
}

void OneFontDialog::OnOk() {
  // Changes are gathered in a copy, so a wrong number in a later field leaves style_ as it was. A
  // field missing from the template keeps its old value.
  PrintFontStyle taken = style_;
  const std::pair<int, int16_t*> fields[] = {{kSize, &taken.size},
                                             {kLineSpacing, &taken.lineSpacing},
                                             {kSpaceBefore, &taken.spaceBefore},
                                             {kSpaceAfter, &taken.spaceAfter}};
  for (const auto& [number, target] : fields) {
    auto* field = ControlAs<NumberField>(number);
    if (field == nullptr) continue;
    double value = 0;
    // The message names the field's own limits, and the wrong text is selected so that typing
    // replaces it. The first wrong field ends OnOk with the dialog still open.
    if (!field->Value(value)) {
      ShowMessage(this,
                  RangeMessage(NumberRange{static_cast<long>(field->Minimum()), static_cast<long>(field->Maximum())}),
                  MessageIcon::Exclamation);
      field->selectAll();
      field->setFocus();
      return;
    }
    *target = static_cast<int16_t>(value);
  }
  // Gives 1 or 0 as the style stores it; unlike a missing number field, a missing box counts as
  // off.
  const auto checked = [this](int number) {
    auto* box = ControlAs<QCheckBox>(number);
    return static_cast<int16_t>(box != nullptr && box->isChecked() ? 1 : 0);
  };
  taken.bold = checked(kBold);
  taken.italic = checked(kItalic);
  taken.underline = checked(kUnderline);
  // Without a chosen row the old face name stays, for instance when the style's font is not in the
  // list. A longer name is cut to 31 characters.
  if (auto* list = ControlAs<QComboBox>(kFaceList); list != nullptr && list->currentIndex() >= 0)
    taken.faceName = FromQt(list->currentText()).substr(0, kFaceLength);
  if (auto* colors = ControlAs<QComboBox>(kColorList); colors != nullptr && colors->currentIndex() >= 0)
    taken.color = static_cast<uint8_t>(colors->currentIndex());
  SavePosition(this, settings_, PositionSlot::Schriften2);
  style_ = taken;
  EndDialog(1);
}

AllFontsDialog::AllFontsDialog(const std::string& title, PrintStyles& styles, SettingsRecord& settings, QWidget* parent)
    : TemplateDialog("Dlg_AllFonts", parent), title_(title), styles_(styles), settings_(settings) {
  // The joined text goes through ToQt as one piece, so the literal with its umlaut is brought from
  // UTF-8 to the ANSI code page first.
  setWindowTitle(ToQt(Utf8ToAnsi("Schriften für ") + title));
  MoveToSavedPosition(this, settings_, PositionSlot::Schriften1);
  if (auto* list = ControlAs<QComboBox>(kStyleList)) {
    for (std::string_view name : PrintStyleNames) list->addItem(ToQt(std::string(name)));
    // Set before the signal is connected, so the fields are filled once, by the Refresh at the
    // end.
    list->setCurrentIndex(0);
    connect(list, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  }
  Refresh();
}

// Falls back to 0 for a missing list or no chosen row. The callers use the result unchecked as an
// index into the styles and their names.
int AllFontsDialog::Selected() const {
  auto* list = ControlAs<QComboBox>(kStyleList);
  const int index = list ? list->currentIndex() : 0;
  return index < 0 || index >= static_cast<int>(PrintStyleNames.size()) ? 0 : index;
}

void AllFontsDialog::Refresh() {
  const PrintFontStyle& style = styles_[static_cast<std::size_t>(Selected())];
  SetControlText(kFaceValue, style.faceName);
  SetControlText(kSizeValue, std::to_string(style.size));
  SetControlText(kAttributesValue, AttributesText(style));
  SetControlText(kColorValue, ColorName(style.color));
  SetControlText(kSpacingValue, SpacingText(style));
}

void AllFontsDialog::OnCommand(int number) {
  if (number != kChange) return;
  const int index = Selected();
  // A reference into the caller's set: the assignment after the dialog changes it at once, before
  // AllFontsDialog itself is confirmed.
  PrintFontStyle& style = styles_[static_cast<std::size_t>(index)];
  OneFontDialog dialog(title_ + ": " + std::string(PrintStyleNames[static_cast<std::size_t>(index)]), style,
                       PrinterFontFaces(), settings_, this);
  // Any other end leaves the style untouched, so there is nothing to refresh.
  if (dialog.Run() != 1) return;
  style = dialog.Style();
  Refresh();
}

void AllFontsDialog::OnOk() {
  SavePosition(this, settings_, PositionSlot::Schriften1);
  EndDialog(1);
}

bool EditPrintStyles(QWidget* parent, const std::string& title, PrintStyles& styles, SettingsRecord& settings) {
  // The copy must be made before the dialog runs. If two styles were changed and the outer dialog
  // is then cancelled, both go back together.
  const PrintStyles kept = styles;
  AllFontsDialog dialog(title, styles, settings, parent);
  if (dialog.Run() == 1) return true;
  styles = kept;
  return false;
}

}  // namespace kalvora
