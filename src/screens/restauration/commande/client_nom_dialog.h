// The name of an outside order's client, saved through the screen; a refusal keeps the dialog and what
// was typed.
#pragma once

#include "widgets/form_dialog.h"

#include <functional>

class TextField;

class ClientNomDialog : public FormDialog
{
    Q_OBJECT

public:
    // enregistrer sends the trimmed name (possibly empty) and gives the server's verdict.
    ClientNomDialog(const QString &nom, std::function<QCoro::Task<bool>(QString)> enregistrer,
                    QWidget *parent = nullptr);

private:
    TextField *_nom;
};
