// The light red box that states why a form's request failed, between the form and its button.
#pragma once

#include <QFrame>

#include <optional>

class QLabel;

class ErrorBox : public QFrame
{
    Q_OBJECT

public:
    explicit ErrorBox(QWidget *parent = nullptr);

    // Shows the message, or hides the box when there is none.
    void setMessage(const std::optional<QString> &message);
    QString message() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *_text;
    QLabel *_icon;
};
