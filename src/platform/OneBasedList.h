#pragma once

#include <QList>
#include <algorithm>
#include <stdexcept>

// The model's lists count from 1 so loops read "for i = 1 to Count"; index 0 is never an element.
template <typename T>
class OneBasedList
{
public:
    OneBasedList() = default;
    OneBasedList(std::initializer_list<T> items) : mItems(items) {}

    int Count() const { return static_cast<int>(mItems.size()); }
    bool IsEmpty() const { return mItems.isEmpty(); }

    T& operator()(int index) { return mItems[Checked(index)]; }
    const T& operator()(int index) const { return mItems[Checked(index)]; }
    T& At(int index) { return (*this)(index); }
    const T& At(int index) const { return (*this)(index); }

    void Append(const T& item) { mItems.append(item); }
    // Inserts so that item becomes element index (1 to Count + 1).
    void Insert(int index, const T& item)
    {
        if (index < 1 || index > Count() + 1)
            throw std::out_of_range("list index out of range");
        mItems.insert(index - 1, item);
    }
    void RemoveAt(int index) { mItems.removeAt(Checked(index)); }
    // Elements first to last (last = first - 1 for none) replaced by items. What stays the same
    // size is assigned in place: a long list moves its tail once or not at all.
    void Replace(int first, int last, const QList<T>& items)
    {
        if (first < 1 || last < first - 1 || last > Count())
            throw std::out_of_range("list index out of range");
        const qsizetype replaced = last - first + 1;
        const qsizetype assigned = std::min(replaced, items.size());
        std::copy_n(items.cbegin(), assigned, mItems.begin() + (first - 1));
        if (replaced > assigned)
            mItems.remove(first - 1 + assigned, replaced - assigned);
        else if (items.size() > assigned) {
            mItems.insert(first - 1 + assigned, items.size() - assigned, T());
            std::copy(items.cbegin() + assigned, items.cend(), mItems.begin() + (first - 1 + assigned));
        }
    }
    void Clear() { mItems.clear(); }
    // 1-based position of the first equal element, 0 when there is none.
    int IndexOf(const T& item) const { return static_cast<int>(mItems.indexOf(item)) + 1; }

    auto begin() { return mItems.begin(); }
    auto end() { return mItems.end(); }
    auto begin() const { return mItems.begin(); }
    auto end() const { return mItems.end(); }
    const QList<T>& Items() const { return mItems; }

private:
    qsizetype Checked(int index) const
    {
        if (index < 1 || index > Count())
            throw std::out_of_range("list index out of range");
        return index - 1;
    }

    QList<T> mItems;
};
