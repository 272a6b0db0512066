local found, vowels = 0, 0
for pass = 1, 400 do
  local words = {}
  for i = 1, 1000 do words[i] = string.char(97 + i * pass % 26) .. i .. " " end
  local t = table.concat(words)
  local p = t:find("1 ", 1, true)
  while p do
    found = found + 1
    p = t:find("1 ", p + 1, true)
  end
  for i = 1, #t do
    local c = t:sub(i, i)
    if c == "a" or c == "e" then vowels = vowels + 1 end
  end
end
print(found .. " " .. vowels)
