// Creates a menu article or edits one: name, category, price, description, its link to a stock product
// and whether it can be ordered.
#pragma once

#include "models/restaurant.h"
#include "widgets/form_dialog.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QStringList>

#include <functional>
#include <optional>

class Interrupteur;
class MoneyField;
class QComboBox;
class QPlainTextEdit;
class TextField;

class ArticleDialog : public FormDialog
{
    Q_OBJECT

public:
    using OnSave = std::function<QCoro::Task<bool>(Article)>;

    ArticleDialog(std::optional<Article> article, QStringList categories, const QString &categorieDefaut,
                  const QColor &couleur, QList<QJsonObject> produitsStock, OnSave onSave,
                  QWidget *parent = nullptr);

    // The label of a category code in the dialog; a code outside the menu's six is shown as itself.
    static QString labelCategorie(const QString &code);

private:
    // The article as the fields build it, once the form's checks passed.
    Article articleSaisi() const;

    void _sauvegarder();

    std::optional<Article> _article;
    QList<QJsonObject> _produitsStock;
    OnSave _onSave;
    QString _categorie;
    TextField *_nom;
    QComboBox *_categories;
    MoneyField *_prix;
    QPlainTextEdit *_description;
    QComboBox *_stock = nullptr;
    Interrupteur *_disponible;
};
