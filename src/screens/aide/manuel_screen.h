// The user manual: the Markdown document shipped with the application, rendered in a full-screen page.
#pragma once

#include <QString>
#include <QWidget>

class QStackedWidget;
class QTextBrowser;

class ManuelScreen : public QWidget
{
    Q_OBJECT

public:
    // The manual shipped with the application.
    static QString ressource();

    // Starts loading the manual at once; chemin is for tests.
    explicit ManuelScreen(QWidget *parent = nullptr, QString chemin = ressource());

private:
    void _charger();
    void _styler();

    QString _chemin;
    QStackedWidget *_etats;
    QWidget *_chargement;
    QWidget *_erreur;
    QTextBrowser *_texte;
};
