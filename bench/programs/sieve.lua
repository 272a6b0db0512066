local n = 1000000
local composite, count = {}, 0
for _ = 1, 10 do
  for i = 0, n do composite[i] = 0 end
  count = 0
  for i = 2, n do
    if composite[i] == 0 then
      count = count + 1
      for j = i + i, n, i do composite[j] = 1 end
    end
  end
end
print(count)
