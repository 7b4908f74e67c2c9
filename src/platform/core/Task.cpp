#include "platform/core/Task.h"

#include "platform/core/BlockRecycler.h"

namespace sb {

void* Task::operator new(std::size_t size) { return BlockRecycler::ForTasks().Take(size); }

void Task::operator delete(void* memory, std::size_t size) noexcept { BlockRecycler::ForTasks().Give(memory, size); }

}  // namespace sb
