// Creates a laundry article or edits one: its name, category, whether it is taken, and its four
// service tariffs (0 or empty: the service is not offered).
#pragma once

#include "models/article_pressing.h"
#include "widgets/form_dialog.h"

#include <QCoro/QCoroTask>

#include <array>
#include <functional>
#include <optional>

class Interrupteur;
class MoneyField;
class QComboBox;
class TextField;

class ArticlePressingDialog : public FormDialog
{
    Q_OBJECT

public:
    using OnSave = std::function<QCoro::Task<bool>(ArticlePressing)>;

    ArticlePressingDialog(std::optional<ArticlePressing> article, OnSave onSave, QWidget *parent = nullptr);

private:
    ArticlePressing articleSaisi() const;

    void _sauvegarder();

    std::optional<ArticlePressing> _article;
    OnSave _onSave;
    TextField *_nom;
    QComboBox *_categorie;
    Interrupteur *_actif;
    std::array<MoneyField *, 4> _tarifs; // in the services' order
};
