#pragma once

// Where a horizontal swipe of the paged intro views comes to rest.
class RQSwipePaging
{
public:
    // The page a drag lands on: one further when it moved more than a fifth of a page that way,
    // else the page it started on (a short swipe springs back).
    static int pageAfterSwipe(double pressOffset, double releaseOffset, double pageWidth);
};
