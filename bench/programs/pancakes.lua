local n = 9
local order, stack, turns, most, total = {}, {}, {}, 0, 0
for i = 1, n do order[i], turns[i] = i, 0 end
repeat
  for i = 1, n do stack[i] = order[i] end
  local flips = 0
  while stack[1] ~= 1 do
    local i, j = 1, stack[1]
    while i < j do
      stack[i], stack[j] = stack[j], stack[i]
      i, j = i + 1, j - 1
    end
    flips = flips + 1
  end
  if flips > most then most = flips end
  total = total + flips
  local done = true
  for level = 2, n do
    local t = order[1]
    for i = 1, level - 1 do order[i] = order[i + 1] end
    order[level] = t
    turns[level] = turns[level] + 1
    if turns[level] < level then
      done = false
      break
    end
    turns[level] = 0
  end
until done
print(most .. " " .. total)
