/*
 * Implements the message service with QMessageBox. SetUp turns a request into the title, text,
 * icon, buttons and stacking; Show runs the box as a modal dialog, and Notify shows a modeless one
 * that deletes itself.
 */
#include "platform/message_box.hpp"

#include <QMessageBox>

namespace pebble {

namespace {

void SetUp(QMessageBox& box, const MessageRequest& request) {
    box.setWindowTitle(QString::fromUtf8(kAppTitle));
    box.setText(QString::fromUtf8(request.text.c_str()));
    switch (request.icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    if (request.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // defaultNo applies only to Yes/No boxes; an Ok box ignores it.
        if (request.defaultNo) box.setDefaultButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    if (request.topMost) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

}  // namespace

MessageAnswer QtMessageBox::Show(const MessageRequest& request) {
    QMessageBox box(parent_);
    SetUp(box, request);
    // exec blocks in a local event loop. Any result other than Yes or No maps to Ok.
    const int result = box.exec();
    if (result == QMessageBox::Yes) return MessageAnswer::Yes;
    if (result == QMessageBox::No) return MessageAnswer::No;
    return MessageAnswer::Ok;
}

void QtMessageBox::Notify(const MessageRequest& request) {
    // No parent: a top-level window of its own that outlives no bar, since
    // the program still ends with the bar.
    auto* box = new QMessageBox;
    // The request is rebuilt with Ok buttons, so no Yes/No question reaches a box whose answer is
    // never read; defaultNo is dropped.
    SetUp(*box, MessageRequest{request.text, request.icon, MessageButtons::Ok, request.topMost});
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setAttribute(Qt::WA_QuitOnClose, false);
    // The box is heap-allocated with no owner, and WA_DeleteOnClose frees it when the user closes
    // it. Turning WA_QuitOnClose off keeps that close from ending the application.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

}  // namespace pebble
