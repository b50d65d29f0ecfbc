#include "platform/printers.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

#include "platform/qt_canvas.h"
#include "platform/qt_translations.h"
#include "platform/text_codec.h"

namespace kalvora {

PrinterId PdfPrinter() { return PrinterId{kPdfPrinterName, kPdfDriver, kPdfPort}; }

namespace {

PrinterId CupsPrinter(const QPrinterInfo& info) {
  const QString name = info.description().isEmpty() ? info.printerName() : info.description();
  // A comma would split the remembered text differently when it is read back, and "=" would
  // end the key of the printer's margins in the settings file.
  QString device = name;
  device.replace(',', ' ').replace('=', ' ');
  return PrinterId{FromQt(device), kCupsDriver, FromQt(info.printerName())};
}

PdfFileHook& FileHook() {
  static PdfFileHook hook;
  return hook;
}

}  // namespace

std::vector<PrinterId> AvailablePrinters() {
  std::vector<PrinterId> printers;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) printers.push_back(CupsPrinter(info));
  printers.push_back(PdfPrinter());
  return printers;
}

PrinterId DefaultPrinter() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return PdfPrinter();
  return CupsPrinter(info);
}

std::optional<PrinterId> FindPrinter(const PrinterId& wanted) {
  if (wanted.driver == kPdfDriver) return PdfPrinter();
  if (wanted.driver != kCupsDriver || wanted.port.empty()) return std::nullopt;
  const QPrinterInfo info = QPrinterInfo::printerInfo(ToQt(wanted.port));
  if (info.isNull()) return std::nullopt;
  return CupsPrinter(info);
}

std::vector<std::string> PrinterFontFaces() {
  // The faces of the print styles carry their Windows names; fontconfig prints them with
  // their metric twins, so they are offered among the real families.
  std::vector<QString> names = {"Arial", "Courier New", "Times New Roman"};
  for (const QString& family : QFontDatabase::families(QFontDatabase::Latin)) {
    // "Family [Foundry]" repeats a family of another foundry: one name is enough.
    if (QFontDatabase::isPrivateFamily(family) || family.contains(" [")) continue;
    if (std::find(names.begin(), names.end(), family) == names.end()) names.push_back(family);
  }
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  std::vector<std::string> faces;
  faces.reserve(names.size());
  for (const QString& name : names) faces.push_back(FromQt(name));
  return faces;
}

void SetPdfFileHook(PdfFileHook hook) { FileHook() = std::move(hook); }

std::optional<QString> AskPdfFileName(QWidget* parent, const std::string& title) {
  if (FileHook()) return FileHook()(title);
  LoadQtTranslations();
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  QString name = ToQt(title);
  name.replace('/', '-');
  QFileDialog dialog(parent, QStringLiteral("Ausdruck als PDF-Datei speichern"), QDir(folder).filePath(name + ".pdf"),
                     QStringLiteral("PDF-Dateien (*.pdf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("pdf");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Speichern"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbruch"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

FontSpec PrinterDefaultFont(int dpi) {
  // The printers of old printed 10-point Courier when told nothing else.
  return FontSpec{"Courier New", -(10 * dpi + 36) / 72, 400, false, false, false, kCharSetAnsi, kFamilyModern};
}

bool ConfigurePrinter(QPrinter& printer, const PrinterId& id, const QString& pdfFile) {
  if (id.driver == kPdfDriver) {
    if (pdfFile.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile);
  } else if (id.driver == kCupsDriver) {
    if (QPrinterInfo::printerInfo(ToQt(id.port)).isNull()) return false;
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(ToQt(id.port));
  } else {
    return false;
  }
  printer.setResolution(kPrintResolution);
  printer.setFullPage(false);
  return printer.isValid();
}

// ---- PrinterCanvas ----

PrinterCanvas::PrinterCanvas(int dpi) : measure_(1, 1, QImage::Format_RGB32) {
  const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
  measure_.setDotsPerMeterX(dotsPerMeter);
  measure_.setDotsPerMeterY(dotsPerMeter);
  font_ = PrinterDefaultFont(dpi);
  DrawOn(nullptr);
}

PrinterCanvas::~PrinterCanvas() = default;

void PrinterCanvas::DrawOn(QPainter* painter) {
  current_.reset();
  current_ = painter ? std::make_unique<QtCanvas>(painter) : std::make_unique<QtCanvas>(&measure_);
  Replay();
}

void PrinterCanvas::Replay() {
  current_->SetFont(font_);
  current_->SetTextColor(text_);
  current_->SetBackColor(back_);
  current_->SetBackOpaque(opaque_);
  current_->SetTextAlign(align_);
  current_->SetPen(pen_);
  current_->SetBrush(brush_);
}

void PrinterCanvas::SetFont(const FontSpec& font) {
  font_ = font;
  current_->SetFont(font);
}
void PrinterCanvas::SetTextColor(Rgb color) {
  text_ = color;
  current_->SetTextColor(color);
}
void PrinterCanvas::SetBackColor(Rgb color) {
  back_ = color;
  current_->SetBackColor(color);
}
void PrinterCanvas::SetBackOpaque(bool opaque) {
  opaque_ = opaque;
  current_->SetBackOpaque(opaque);
}
void PrinterCanvas::SetTextAlign(unsigned align) {
  align_ = align;
  current_->SetTextAlign(align);
}
void PrinterCanvas::SetPen(const PenSpec& pen) {
  pen_ = pen;
  current_->SetPen(pen);
}
void PrinterCanvas::SetBrush(const BrushSpec& brush) {
  brush_ = brush;
  current_->SetBrush(brush);
}
void PrinterCanvas::TextOut(int x, int y, const std::string& text) { current_->TextOut(x, y, text); }
int PrinterCanvas::DrawTextIn(CanvasRect& rect, unsigned format, const std::string& text) {
  return current_->DrawTextIn(rect, format, text);
}
CanvasSize PrinterCanvas::TextExtent(const std::string& text) { return current_->TextExtent(text); }
TextMetrics PrinterCanvas::Metrics() { return current_->Metrics(); }
void PrinterCanvas::FillRect(const CanvasRect& rect, Rgb color) { current_->FillRect(rect, color); }
void PrinterCanvas::Rectangle(const CanvasRect& rect) { current_->Rectangle(rect); }
void PrinterCanvas::Line(int x1, int y1, int x2, int y2) { current_->Line(x1, y1, x2, y2); }
void PrinterCanvas::DrawPicture(const std::string& name, int x, int y) { current_->DrawPicture(name, x, y); }
CanvasSize PrinterCanvas::PictureSize(const std::string& name) { return current_->PictureSize(name); }

// ---- QtJobPrinter ----

QtJobPrinter::QtJobPrinter(QPrinter& printer, bool pdf) : printer_(printer), pdf_(pdf) {}

QtJobPrinter::~QtJobPrinter() { Close(); }

Canvas* QtJobPrinter::Open() {
  if (!printer_.isValid()) return nullptr;
  canvas_ = std::make_unique<PrinterCanvas>(printer_.resolution());
  return canvas_.get();
}

void QtJobPrinter::Close() {
  if (painter_.isActive()) painter_.end();
  canvas_.reset();
}

CanvasSize QtJobPrinter::PageSize() const {
  const QRect area = printer_.pageLayout().paintRectPixels(printer_.resolution());
  return {area.width(), area.height()};
}

CanvasSize QtJobPrinter::Resolution() const { return {printer_.resolution(), printer_.resolution()}; }

bool QtJobPrinter::SupportsCopyCount() const { return !pdf_ && printer_.supportsMultipleCopies(); }

void QtJobPrinter::SetCopyCount(int copies) {
  if (pdf_) return;
  printer_.setCopyCount(copies);
  printer_.setCollateCopies(false);
}

int QtJobPrinter::StartDoc(const std::string& title) {
  pageOpen_ = false;
  if (pdf_ && painter_.isActive()) {
    // Further copies of a PDF go into the same file, each from a new page.
    if (!printer_.newPage()) return kSpoolError;
    canvas_->DrawOn(&painter_);
    return 1;
  }
  printer_.setDocName(ToQt(title));
  if (!painter_.begin(&printer_)) return kSpoolError;
  canvas_->DrawOn(&painter_);
  pageOpen_ = false;
  return 1;
}

void QtJobPrinter::StartPage() {
  // QPrinter starts on a page; the next one has to be asked for.
  if (pageOpen_) printer_.newPage();
  pageOpen_ = true;
}

int QtJobPrinter::EndPage() { return painter_.isActive() ? 1 : kSpoolError; }

int QtJobPrinter::EndDoc() {
  // The PDF is finished when the job ends, after its last copy.
  if (pdf_) return painter_.isActive() ? 1 : kSpoolError;
  const bool ended = painter_.end();
  canvas_->DrawOn(nullptr);
  return ended ? 1 : kSpoolError;
}

void QtJobPrinter::AbortDoc() {
  if (!pdf_) printer_.abort();
  if (painter_.isActive()) painter_.end();
  canvas_->DrawOn(nullptr);
  // A PDF that was cancelled is not left behind half written.
  if (pdf_) QFile::remove(printer_.outputFileName());
}

}  // namespace kalvora
