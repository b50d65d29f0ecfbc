#pragma once

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "printing/print_job.h"
#include "printing/printer_text.h"

class QWidget;

namespace kalvora {

class QtCanvas;

// The printers of the system as the program names them: every CUPS queue
// ("description,CUPS,queue") and the one printer that writes a PDF file ("PDF-Datei,PDF,FILE:").
inline constexpr char kPdfPrinterName[] = "PDF-Datei";
inline constexpr char kPdfDriver[] = "PDF";
inline constexpr char kPdfPort[] = "FILE:";
inline constexpr char kCupsDriver[] = "CUPS";

PrinterId PdfPrinter();
std::vector<PrinterId> AvailablePrinters();
// The system's default printer, or the PDF printer on a system without printers.
PrinterId DefaultPrinter();
// The same found again among the available ones: by queue for CUPS; nothing when gone.
std::optional<PrinterId> FindPrinter(const PrinterId& wanted);

// The face names of the fonts a printer can print: on this system every font fontconfig
// offers, in its order.
std::vector<std::string> PrinterFontFaces();

// Asks where the PDF of a print-out goes, starting at "<title>.pdf" in the user's documents
// folder; nothing when the user cancels. Tests answer through the hook.
std::optional<QString> AskPdfFileName(QWidget* parent, const std::string& title);
using PdfFileHook = std::function<std::optional<QString>(const std::string& title)>;
void SetPdfFileHook(PdfFileHook hook);

// The printer's canvas for one job. Before a document starts it measures on an image of the
// printer's resolution (the layout needs its metrics first), then it draws on the pages;
// font, colours and alignment carry over.
class PrinterCanvas final : public Canvas {
 public:
  explicit PrinterCanvas(int dpi);
  ~PrinterCanvas() override;
  void DrawOn(QPainter* painter);  // null: measure again

  void SetFont(const FontSpec& font) override;
  void SetTextColor(Rgb color) override;
  void SetBackColor(Rgb color) override;
  void SetBackOpaque(bool opaque) override;
  void SetTextAlign(unsigned align) override;
  void SetPen(const PenSpec& pen) override;
  void SetBrush(const BrushSpec& brush) override;
  void TextOut(int x, int y, const std::string& text) override;
  int DrawTextIn(CanvasRect& rect, unsigned format, const std::string& text) override;
  CanvasSize TextExtent(const std::string& text) override;
  TextMetrics Metrics() override;
  void FillRect(const CanvasRect& rect, Rgb color) override;
  void Rectangle(const CanvasRect& rect) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void DrawPicture(const std::string& name, int x, int y) override;
  CanvasSize PictureSize(const std::string& name) override;

 private:
  void Replay();

  QImage measure_;
  std::unique_ptr<QtCanvas> current_;
  FontSpec font_;
  Rgb text_{};
  Rgb back_{255, 255, 255};
  bool opaque_ = false;
  unsigned align_ = kAlignLeft;
  PenSpec pen_{};
  BrushSpec brush_{};
};

// The resolution the program prints at, in pixels per inch.
inline constexpr int kPrintResolution = 300;

// A print job's printer over Qt PrintSupport: a CUPS queue, or a PDF file. The QPrinter is
// the printer object of the job (its page setup included) and outlives this.
class QtJobPrinter final : public JobPrinter {
 public:
  QtJobPrinter(QPrinter& printer, bool pdf);
  ~QtJobPrinter() override;

  Canvas* Open() override;
  void Close() override;
  CanvasSize PageSize() const override;
  CanvasSize Resolution() const override;
  bool SupportsCopyCount() const override;
  void SetCopyCount(int copies) override;
  int StartDoc(const std::string& title) override;
  void StartPage() override;
  int EndPage() override;
  int EndDoc() override;
  void AbortDoc() override;

 private:
  QPrinter& printer_;
  bool pdf_;
  QPainter painter_;
  std::unique_ptr<PrinterCanvas> canvas_;
  bool pageOpen_ = false;
};

// The printer's own default font: what a print-out gets that chooses no font.
FontSpec PrinterDefaultFont(int dpi);

// Sets up a QPrinter for a printer of the list; the PDF printer writes to pdfFile.
// False when the printer cannot be used.
bool ConfigurePrinter(QPrinter& printer, const PrinterId& id, const QString& pdfFile = {});

}  // namespace kalvora
