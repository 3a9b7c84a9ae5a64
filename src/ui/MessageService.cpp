/*
 * Sends every message box, yes/no question, save-file question and print preview through one
 * global IMessageService pointer. The pointer starts at a static QMessageBoxService and
 * ScopedMessageService guards swap it. MessageService() returns whatever the pointer holds at the
 * moment of the call, so a caller should not keep the reference past a guard's life.
 * QMessageBoxService opens real Qt dialogs over a parent chosen by BoxParent, and
 * RecordingMessageService logs each call and answers from its queues.
 */
#include "ui/MessageService.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace wcthrm::ui {

namespace {

QMessageBoxService g_boxes;
IMessageService* g_service = &g_boxes;

// A given parent is replaced by its top-level window, so the box centres over the whole dialog.
// With no parent it uses the active modal widget, else the active window, which may itself be
// null.
QWidget* BoxParent(QWidget* parent) {
  if (parent) return parent->window();
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

}  // namespace

IMessageService& MessageService() { return *g_service; }

// Keeps the service that was in force before. Guards restore in reverse order, so nested guards
// must end innermost first.
ScopedMessageService::ScopedMessageService(IMessageService& service) : previous_(g_service) {
  g_service = &service;
}

ScopedMessageService::~ScopedMessageService() { g_service = previous_; }

void QMessageBoxService::Inform(QWidget* parent, const QString& caption, const QString& text,
                                MessageIcon icon) {
  QMessageBox box(
      icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::Warning, caption,
      text, QMessageBox::Ok, BoxParent(parent));
  box.exec();
}

int QMessageBoxService::Ask(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Yes | QMessageBox::No,
                  BoxParent(parent));
  // Any way of closing the box other than Yes, such as Escape, counts as kAnswerNo.
  return box.exec() == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
}

QString QMessageBoxService::AskSaveFile(QWidget* parent, const QString& caption,
                                       const QString& path, const QString& filters,
                                       QString* filter) {
  return QFileDialog::getSaveFileName(BoxParent(parent), caption, path, filters, filter);
}

void QMessageBoxService::PreviewPrint(QWidget* parent, QPrinter& printer,
                                      const std::function<void(QPrinter&)>& paint) {
  QPrintPreviewDialog preview(&printer, BoxParent(parent));
  // paint is held by reference. exec blocks until the preview closes, and the connection ends with
  // preview, so the lambda never runs after this call.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&paint](QPrinter* p) { paint(*p); });
  preview.exec();
}

void RecordingMessageService::Inform(QWidget*, const QString& caption, const QString& text,
                                     MessageIcon icon) {
  shown.push_back({caption, text, icon, false});
}

int RecordingMessageService::Ask(QWidget*, const QString& caption, const QString& text) {
  shown.push_back({caption, text, MessageIcon::Information, true});
  // Example: with answers {kAnswerYes} and defaultAnswer kAnswerNo, the first question gets Yes
  // and every later one gets No.
  if (answers.empty()) return defaultAnswer;
  int answer = answers.front();
  answers.pop_front();
  return answer;
}

QString RecordingMessageService::AskSaveFile(QWidget*, const QString&, const QString& path,
                                            const QString&, QString* filter) {
  saveStarts << path;
  // The caller's filter is replaced only when a pointer was passed and saveFilter is set;
  // otherwise it keeps the filter shown first.
  if (filter && !saveFilter.isEmpty()) *filter = saveFilter;
  if (savePaths.empty()) return {};
  QString answer = savePaths.front();
  savePaths.pop_front();
  return answer;
}

void RecordingMessageService::PreviewPrint(QWidget*, QPrinter& printer,
                                           const std::function<void(QPrinter&)>& paint) {
  ++previews;
  // With no printTo the preview is counted but nothing is painted, as if the user closed it
  // without printing.
  if (printTo.isEmpty()) return;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(printTo);
  paint(printer);
}

QStringList RecordingMessageService::Texts() const {
  QStringList texts;
  for (const Entry& e : shown) texts << e.text;
  return texts;
}

}  // namespace wcthrm::ui
