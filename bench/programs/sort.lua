local n = 500000
local v, seed = {}, 1
for i = 1, n do
  seed = (seed * 1103 + 12345) % 1000003
  v[i] = seed
end

local function quicksort(low, high)
  local i, j, pivot = low, high, v[(low + high) // 2]
  repeat
    while v[i] < pivot do i = i + 1 end
    while v[j] > pivot do j = j - 1 end
    if i <= j then
      v[i], v[j] = v[j], v[i]
      i, j = i + 1, j - 1
    end
  until i > j
  if low < j then quicksort(low, j) end
  if i < high then quicksort(i, high) end
end

quicksort(1, n)
print(v[1] .. " " .. v[n // 2] .. " " .. v[n])
