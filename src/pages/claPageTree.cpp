#include "pages/claPageTree.h"

#include "model/claProject.h"
#include "pages/claAliasName.h"

#include <QHash>
#include <QSet>

namespace {

constexpr int32_t StartPageId = 1;

int32_t ParentOf(const claPage& page)
{
    return page.Bag().IntegerValue(claPage::ParentKey);
}

}

bool claPageTree::IsFolder(const claPage& page)
{
    return page.Bag().BooleanValue(claPage::HasSubPagesKey) && page.Bag().StringValue(claPage::AliasKey).isEmpty();
}

QList<int32_t> claPageTree::Chain(const claProject& project, int32_t id)
{
    QList<int32_t> chain;
    QSet<int32_t> seen;
    for (auto page = project.GetPage(id); page && !seen.contains(page->Id()); page = project.GetPage(ParentOf(*page))) {
        seen.insert(page->Id());
        chain.append(page->Id());
    }
    return chain;
}

bool claPageTree::IsInBranch(const claProject& project, int32_t id, int32_t root)
{
    return Chain(project, id).contains(root);
}

QSet<int32_t> claPageTree::BranchIds(const claProject& project, int32_t root)
{
    QSet<int32_t> branch;
    if (!project.GetPage(root))
        return branch;
    // Down from the root through each page's own parent, as the page list shows the tree, so
    // each page is looked at once; the set also stops a loop of parents.
    const QHash<int32_t, QList<PagePtr>> families = project.PageFamilies();
    QList<int32_t> unvisited{root};
    branch.insert(root);
    while (!unvisited.isEmpty()) {
        for (const PagePtr& page : families.value(unvisited.takeLast())) {
            if (!branch.contains(page->Id())) {
                branch.insert(page->Id());
                unvisited.append(page->Id());
            }
        }
    }
    return branch;
}

int claPageTree::RemoveBranch(claProject& project, int32_t root)
{
    // Decided on the whole list first: removing a parent must not hide its children from the test.
    const QSet<int32_t> branch = BranchIds(project, root);
    int removed = 0;
    for (int i = project.Page.Count(); i >= 1; --i) {
        if (branch.contains(project.Page(i)->Id())) {
            project.Page.RemoveAt(i);
            ++removed;
        }
    }
    return removed;
}

bool claPageTree::CanMovePage(const claProject& project, int32_t id, int32_t newParent, int32_t after)
{
    const auto page = project.GetPage(id);
    const auto parent = project.GetPage(newParent);
    if (!page || !parent || id == StartPageId || !IsFolder(*parent) || IsInBranch(project, newParent, id))
        return false;
    if (after == newParent)
        return true;
    const auto previous = project.GetPage(after);
    return previous && after != id && ParentOf(*previous) == newParent;
}

bool claPageTree::MovePage(claProject& project, int32_t id, int32_t newParent, int32_t after)
{
    if (!CanMovePage(project, id, newParent, after))
        return false;
    const PagePtr page = project.Page(IndexOfId(project.Page, id));
    project.Page.RemoveAt(IndexOfId(project.Page, id));
    // Out of the list, so its own name does not count against it. An alias keeps its extension last.
    const QString name = page->Bag().StringValue(claPage::NameKey);
    const bool alias = !page->Bag().StringValue(claPage::AliasKey).isEmpty();
    page->Bag().SetValue(claPage::NameKey, alias ? claAliasName::Repair(project, name, newParent)
                                                 : project.GetDefaultNamePage(newParent, name));
    project.Page.Insert(IndexOfId(project.Page, after) + 1, page);
    page->Bag().SetValue(claPage::ParentKey, newParent);
    return true;
}
