#pragma once
// Empties this process's working set as far as Linux can: the resident pages of its private
// mappings are paged out (MADV_PAGEOUT). File-backed pages that only this process maps leave
// memory and fault back in from the page cache when touched; anonymous ones stay without swap.
// Kernels before 5.4 refuse the advice; there the pages are only marked cold (MADV_COLD), the
// first to go when memory runs short.
namespace Quorvane::Platform {

enum class PageAdvice { None, PageOut, Cold };

// The advice the running kernel takes, tried once on a page of our own: PageOut, else Cold
// where PageOut is refused with EINVAL, else None (errno set).
PageAdvice SupportedPageAdvice() noexcept;

// Advises every private mapping; false, with errno set, where the kernel takes neither advice.
bool PageOutResidentPages() noexcept;

} // namespace Quorvane::Platform
