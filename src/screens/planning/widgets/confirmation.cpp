// A question before an action that changes a booking: "no" closes it, and so does any other dismissal;
// only the coloured "yes" runs the action, and only while the asking widget still exists.
#include "screens/planning/widgets/confirmation.h"

#include "widgets/app_theme.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Returns as soon as the dialog is shown, with no answer; the caller learns only through onOui,
// run later. Because the dialog deletes itself on close, the returned pointer must not be used
// after it closes.
QDialog *Confirmation::demander(QWidget *context, const QString &titre, const QString &texte,
                                const QString &non, const QString &oui, const QColor &couleurOui,
                                std::function<void()> onOui)
{
    auto *dialog = new QDialog(context);
    dialog->setObjectName(u"confirmation"_s);
    dialog->setWindowTitle(titre);
    dialog->setAccessibleName(titre);
    // Each call builds a fresh dialog, and this attribute frees it once "no", "yes" or any other
    // dismissal closes it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMaximumWidth(440);
    auto *colonne = new QVBoxLayout(dialog);
    colonne->setContentsMargins(24, 20, 24, 16);
    colonne->setSpacing(12);
    auto *labelTitre = new QLabel(titre, dialog);
    AppTheme::setTextStyle(labelTitre, AppTheme::TextStyle::HeaderTitle);
    auto *labelTexte = new QLabel(texte, dialog);
    labelTexte->setObjectName(u"texteConfirmation"_s);
    labelTexte->setWordWrap(true);
    colonne->addWidget(labelTitre);
    colonne->addWidget(labelTexte);

    auto *boutons = new QHBoxLayout;
    boutons->addStretch();
    auto *boutonNon = new QPushButton(non, dialog);
    boutonNon->setObjectName(u"non"_s);
    boutonNon->setAccessibleName(non);
    AppTheme::setButtonKind(boutonNon, AppTheme::ButtonKind::Text);
    auto *boutonOui = new QPushButton(oui, dialog);
    boutonOui->setObjectName(u"oui"_s);
    boutonOui->setAccessibleName(oui);
    AppTheme::setButtonKind(boutonOui, AppTheme::ButtonKind::Filled);
    AppTheme::setAccent(boutonOui, couleurOui);
    boutons->addWidget(boutonNon);
    boutons->addWidget(boutonOui);
    colonne->addLayout(boutons);
    // "Non" rejects and emits nothing, so onOui is reached only through accept().
    QObject::connect(boutonNon, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(boutonOui, &QPushButton::clicked, dialog, &QDialog::accept);
    // A null context leaves the guard null from the start, so onOui never runs. The same holds
    // once the asking widget is destroyed.
    QPointer<QWidget> garde(context);
    // The action is moved into the lambda and lives as long as the connection. An empty
    // std::function is skipped rather than called.
    QObject::connect(dialog, &QDialog::accepted, dialog, [garde, onOui = std::move(onOui)] {
        if (garde && onOui)
            onOui();
    });
    // open() shows the dialog window-modal and returns at once, unlike exec().
    dialog->open();
    return dialog;
}
