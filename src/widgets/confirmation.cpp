// A question before an action, waited for or answered later.
#include "widgets/confirmation.h"

#include "widgets/app_theme.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

// Blocks until the box closes and returns true only when the action button was clicked. Annuler,
// Escape and closing the box all give false, since clickedButton() is then not oui.
bool Confirmation::demander(QWidget *parent, const QString &titre, const QString &texte,
                            const QString &action)
{
    QMessageBox boite(parent);
    boite.setObjectName(u"confirmation"_s);
    boite.setWindowTitle(titre);
    boite.setText(titre);
    boite.setInformativeText(texte);
    boite.setAccessibleName(titre);
    QPushButton *annuler = boite.addButton(u"Annuler"_s, QMessageBox::RejectRole);
    annuler->setObjectName(u"annuler"_s);
    QPushButton *oui = boite.addButton(action, QMessageBox::DestructiveRole);
    oui->setObjectName(u"confirmer"_s);
    AppTheme::setButtonKind(oui, AppTheme::ButtonKind::Filled);
    AppTheme::setAccent(oui, AppTheme::negative());
    // Annuler is both the default and the escape button, so Enter and Escape never run the action.
    boite.setDefaultButton(annuler);
    boite.setEscapeButton(annuler);
    boite.exec();
    return boite.clickedButton() == oui;
}

// Does not block. The dialog is made on the heap with WA_DeleteOnClose, so it deletes itself once
// closed; the pointer returned is valid only until then. onOui runs only on acceptance.
QDialog *Confirmation::demander(QWidget *context, const QString &titre, const QString &texte,
                                const QString &non, const QString &oui, const QColor &couleurOui,
                                std::function<void()> onOui)
{
    auto *dialog = new QDialog(context);
    dialog->setObjectName(u"confirmation"_s);
    dialog->setWindowTitle(titre);
    dialog->setAccessibleName(titre);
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
    QObject::connect(boutonNon, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(boutonOui, &QPushButton::clicked, dialog, &QDialog::accept);
    // garde becomes null if context is destroyed before the answer, and then onOui is skipped; an
    // empty onOui is skipped too.
    QPointer<QWidget> garde(context);
    QObject::connect(dialog, &QDialog::accepted, dialog, [garde, onOui = std::move(onOui)] {
        if (garde && onOui)
            onOui();
    });
    // A long question wraps within the dialog's width: its height is the one of the text at that width,
    // not the one of the text laid out wider than the dialog may be.
    const int largeur = std::min(dialog->sizeHint().width(), dialog->maximumWidth());
    dialog->resize(largeur, colonne->hasHeightForWidth() ? colonne->totalHeightForWidth(largeur)
                                                         : dialog->sizeHint().height());
    // open() shows the dialog window-modal and returns at once; the answer arrives through the
    // accepted signal.
    dialog->open();
    return dialog;
}
