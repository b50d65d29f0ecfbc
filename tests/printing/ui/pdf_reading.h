// A printed PDF read back with poppler's tools, as a user's viewer would show it.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace kalvora::testing {

// The PDF's text (pdftotext); with `layout` the columns keep their places on the line.
inline QString PdfText(const QString& file, bool layout = false) {
  QProcess p;
  QStringList arguments{file, "-"};
  if (layout) arguments.prepend("-layout");
  p.start("pdftotext", arguments);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF's number of pages (pdfinfo), -1 when it cannot be read.
inline int PdfPages(const QString& file) {
  QProcess p;
  p.start("pdfinfo", {file});
  p.waitForFinished(30000);
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}

}  // namespace kalvora::testing
