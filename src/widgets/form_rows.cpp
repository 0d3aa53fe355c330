// Rows of a form.
#include "widgets/form_rows.h"

#include "widgets/app_theme.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

QHBoxLayout *FormRows::cote(QWidget *a, QWidget *b)
{
    // Both take a stretch of 1, so each gets half the spare width.
    return rangee({{a, 1}, {b, 1}});
}

QHBoxLayout *FormRows::rangee(std::initializer_list<std::pair<QWidget *, int>> elements)
{
    auto *ligne = new QHBoxLayout;
    for (const auto &[widget, part] : elements)
        ligne->addWidget(widget, part);
    return ligne;
}

QLabel *FormRows::caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::Strong);
    return label;
}

QLabel *FormRows::sectionTitle(const QString &text, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::Label);
    AppTheme::setInk(label, color);
    return label;
}

QVBoxLayout *FormRows::section(const QString &caption, QWidget *parent)
{
    // The section is this widget; only its column is returned, so the caller reaches the section
    // through parentWidget().
    auto *widget = new QWidget(parent);
    auto *colonne = new QVBoxLayout(widget);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(FormRows::caption(caption, widget));
    return colonne;
}

QLabel *FormRows::label(const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::FieldLabel);
    return label;
}

QWidget *FormRows::captioned(const QString &caption, QWidget *control, QWidget *parent)
{
    auto *boite = new QWidget(parent);
    auto *colonne = new QVBoxLayout(boite);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(2);
    auto *label = new QLabel(caption, boite);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::Caption);
    // As buddy, a shortcut in the caption gives the focus to control.
    label->setBuddy(control);
    colonne->addWidget(label);
    // control moves into boite before joining its column, whatever its parent was.
    control->setParent(boite);
    colonne->addWidget(control);
    return boite;
}

QLabel *FormRows::message(const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::FieldLabel);
    AppTheme::setInk(label, &AppTheme::failure);
    // Hidden until requireChoice or another check shows it.
    label->hide();
    return label;
}

bool FormRows::requireChoice(bool chosen, QLabel *message)
{
    // Cleared once a choice is made, so an earlier "Requis" does not stay.
    message->setText(chosen ? QString() : TextField::requiredMessage());
    message->setVisible(!chosen);
    return chosen;
}

QComboBox *FormRows::codeList(const QString &objectName, const QString &caption, const QStringList &codes,
                              QString (*label)(const QString &), const QString &current, QWidget *parent)
{
    auto *liste = new QComboBox(parent);
    liste->setObjectName(objectName);
    liste->setAccessibleName(caption);
    liste->setToolTip(caption);
    for (const QString &code : codes)
        liste->addItem(label(code), code);
    // Codes {"A", "B"} with current "C" make three items, "C" added last with its label; an empty
    // current adds nothing.
    if (!current.isEmpty() && liste->findData(current) < 0)
        liste->addItem(label(current), current);
    // findData answers -1 for an empty current, so the list starts with no item chosen.
    liste->setCurrentIndex(liste->findData(current));
    return liste;
}

QPlainTextEdit *FormRows::notes(const QString &objectName, const QString &caption, const QString &text,
                                int lines, QWidget *parent)
{
    auto *champ = new QPlainTextEdit(text, parent);
    champ->setObjectName(objectName);
    champ->setAccessibleName(caption);
    champ->setPlaceholderText(caption);
    // Tab moves the focus on instead of typing a tab into the notes.
    champ->setTabChangesFocus(true);
    // Lines times the font's line spacing plus 16 pixels: 3 lines at 17 give 67.
    champ->setFixedHeight(champ->fontMetrics().lineSpacing() * lines + 16);
    return champ;
}
