/*
 * Holds one builder for the whole process in a function-local static, created on first use; a
 * later install replaces it, and create forwards to it.
 */
#include "diary/document/vlxitemdelegatefactory.h"

namespace {

VLXItemDelegateFactory::Builder &installedBuilder()
{
    static VLXItemDelegateFactory::Builder builder;
    return builder;
}

} // namespace

void VLXItemDelegateFactory::install(Builder builder)
{
    installedBuilder() = std::move(builder);
}

VLXItemDelegate *VLXItemDelegateFactory::create(int tabIndex, VLXSqlTableModel *model, const QMap<int, int> &columnCodes)
{
    return installedBuilder() ? installedBuilder()(tabIndex, model, columnCodes) : nullptr;
}
