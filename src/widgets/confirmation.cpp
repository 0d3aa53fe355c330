// The question before an action that cannot be undone.
#include "widgets/confirmation.h"

#include "widgets/app_theme.h"

#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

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
    boite.setDefaultButton(annuler);
    boite.setEscapeButton(annuler);
    boite.exec();
    return boite.clickedButton() == oui;
}
