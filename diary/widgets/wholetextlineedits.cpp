/*
 * Lets line edits hold text up to the largest int and gives each a paste filter, nested ones too.
 */
#include "diary/widgets/wholetextlineedits.h"

#include "diary/widgets/pastedtextfilter.h"

#include <QLineEdit>

#include <limits>

void takeWholeTexts(QLineEdit *edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
    new PastedTextFilter(edit);
}

void takeWholeTextsInside(QWidget *form)
{
    for (QLineEdit *edit : form->findChildren<QLineEdit *>())
        takeWholeTexts(edit);
}
